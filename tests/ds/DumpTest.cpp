/*
 * Pins the exact text that toString() gives for the two integer-keyed tables, and the contents and
 * order of their conversions to arrays and sets. Small tables are built by hand and whole results
 * compared, so a change in spacing, rounding or entry order fails here.
 */
#include <gtest/gtest.h>

#include "ds/IntHashTable.h"
#include "ds/IntIntHashTable.h"

using zentrel::IntHashTable;
using zentrel::IntIntHashTable;

namespace {

// The dump prints a stored pointer through this toString(), so the expected lines show the name.
struct Named {
    std::string name;
    std::string toString() const { return name; }
};

}  // namespace

TEST(TableDump, EmptyTablesPrintTheSummaryAlone) {
    IntIntHashTable ii(16);
    EXPECT_EQ(ii.toString(), "{ IntIntHashTable size/capacity: 0/16, load factor: 0.00 }");
    IntHashTable<Named*> t(32);
    EXPECT_EQ(t.toString(), "{ IntHashTable size/capacity: 0/32, load factor: 0.00 }");
}

TEST(TableDump, KeyColumnIsOneWiderThanTheLargestKey) {
    IntIntHashTable ii(16);
    ii.set(7, 3);
    // Width 2 with the blank flag: the key is written " 7" in a column of 2.
    EXPECT_EQ(ii.toString(), "{ IntIntHashTable size/capacity: 1/16, load factor: 0.06 }\n[\n   7 -> 3\n]");

    Named a{"alpha"}, b{"beta"};
    IntHashTable<Named*> t(16);
    t.set(120, &a);
    // The minus sign takes the column that a non-negative key leaves blank, so -5 and 120 line up
    // on their first digits.
    t.set(-5, &b);
    t.set(120, &b);
    t.set(4, nullptr);
    // Width 4; a key with several pairs shows its first value on each of its lines.
    EXPECT_EQ(t.toString(),
              "{ IntHashTable size/capacity: 4/16, load factor: 0.25 }\n[\n"
              "   120 -> alpha\n"
              "  -5   -> beta\n"
              "   120 -> alpha\n"
              "   4   -> null\n"
              "]");

    IntIntHashTable neg(16);
    neg.set(-3, 1);
    EXPECT_EQ(neg.toString(), "{ IntIntHashTable size/capacity: 1/16, load factor: 0.06 }\n[\n  -3 -> 1\n]");
}

TEST(TableConversions, KeysOncePerPairOrOncePerSet) {
    IntIntHashTable ii(16);
    ii.set(7, 1);
    ii.set(2, 2);
    ii.set(7, 3);
    // Pairs come out in entry order, so 7 appears on both sides of the 2.
    EXPECT_EQ(ii.toKeyDA()->toArray(), (std::vector<int>{7, 2, 7}));
    auto keys = ii.toKeySet();
    EXPECT_EQ(keys->toArray(), (std::vector<int>{7, 2}));
    EXPECT_EQ(ii.toValSet()->toArray(), (std::vector<int>{1, 2, 3}));

    Named a{"a"}, b{"b"};
    IntHashTable<Named*> t(16);
    t.set(1, &a);
    t.set(2, &a);
    t.set(1, &b);
    // a is stored under keys 1 and 2 but enters the value set once.
    EXPECT_EQ(t.toValSet()->toArray(), (std::vector<Named*>{&a, &b}));
    EXPECT_EQ(t.toKeySet()->toArray(), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.toKeyDA()->toArray(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(t.toKeyArray(), (std::vector<int>{1, 2, 1}));
}
