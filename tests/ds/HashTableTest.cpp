/*
 * Checks the object-keyed HashTable, which compares keys by their key integer and can hold several
 * values per key, oldest first. The fixture tests show by hand when entries are freed, reused,
 * moved or released, and what a running iterator sees of that. The last test drives a table and
 * dsmodel::Table through the same random operations and compares them after each one. Entry order
 * is part of the comparison, so changes to entry reuse, growth or halving show up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "TableModel.h"
#include "ds/DsError.h"
#include "ds/HashTable.h"

using zentrel::HashTable;

namespace {

struct Name {
    int key;
    std::string text;
    std::string toString() const { return text; }
};

struct Val {
    int id = 0;
    std::string toString() const { return "v" + std::to_string(id); }
};

class HashTableTest : public ::testing::Test {
protected:
    // a and aTwin are different objects with key integer 1, for tests where two objects must act
    // as one key.
    Name a{1, "a"}, aTwin{1, "a2"}, bb{17, "bbbb"}, c{3, "cc"};
    Val x{1}, y{2}, z{3};
    HashTable<Name*, Val*> t{16};
};

}  // namespace

TEST_F(HashTableTest, SeveralValuesPerKeyInteger) {
    EXPECT_TRUE(t.set(&a, &x));
    // False means the key was already present, not that the value was refused: the pair is stored
    // and the size becomes 2.
    EXPECT_FALSE(t.set(&a, &y));
    EXPECT_EQ(t.get(&a), &x);
    EXPECT_EQ(t.size(), 2);
    std::vector<Val*> out;
    EXPECT_EQ(t.getAll(&a, out), 2);
    EXPECT_EQ(out, (std::vector<Val*>{&x, &y}));
    EXPECT_EQ(t.get(&aTwin), &x);  // the same key integer is the same key
    EXPECT_TRUE(t.clr(&a));
    EXPECT_EQ(t.get(&a), &y);
    EXPECT_EQ(t.get(&c), nullptr);
    EXPECT_EQ(t.getFront(&c), nullptr);
    EXPECT_FALSE(t.clr(&c));
    EXPECT_FALSE(t.remap(&c, &x));
    EXPECT_EQ(t.getAll(&c, out), 0);
}

TEST_F(HashTableTest, FreedEntriesKeepTheirValueUntilPack) {
    t.set(&a, &x);
    t.set(&c, &y);
    t.clr(&a);
    // The freed entry 0 still holds x, while has() and toArray() pass over it because it is not in
    // use.
    EXPECT_EQ(t.__vals()[0], &x);
    EXPECT_FALSE(t.has(&x));
    EXPECT_EQ(t.toArray(), (std::vector<Val*>{&y}));
    t.pack();
    EXPECT_EQ(t.__vals()[0], nullptr);
    EXPECT_EQ(t.__vals()[1], &y);
    // Reuse of the entry replaces the value left there.
    t.clr(&c);
    EXPECT_EQ(t.__vals()[1], &y);
    // Entry 1 was freed after entry 0, and the last freed is reused first, so z lands in entry 1.
    t.set(&a, &z);
    EXPECT_EQ(t.__vals()[1], &z);
    // clear() keeps the values, clear(true) releases them.
    t.clear();
    EXPECT_EQ(t.__vals()[1], &z);
    t.clear(true);
    EXPECT_EQ(t.__vals()[1], nullptr);
    // A halving moves the values in use and leaves the freed ones behind.
    HashTable<Name*, Val*> u(4);
    std::vector<Name> names(8);
    for (int i = 0; i < 8; ++i) {
        names[i] = {i, "n"};
        u.set(&names[i], i == 7 ? &y : &x);
    }
    // The sixth removal leaves 2 pairs in a capacity of 8, a quarter, which halves it to 4. Names
    // 6 and 7, holding x and y, move to entries 0 and 1.
    for (int i = 0; i < 6; ++i) u.clr(&names[i]);
    EXPECT_EQ(u.getCapacity(), 4);
    EXPECT_EQ(u.__vals(), (std::vector<Val*>{&x, &y, nullptr, nullptr}));
}

TEST_F(HashTableTest, AWalkSeesChangesInPlaceAndKeepsItsArraysAfterGrowth) {
    std::vector<Name> names(17);
    std::vector<Val> vals(17);
    for (int i = 0; i < 17; ++i) {
        names[i] = {100 + i, "n"};
        vals[i] = {i};
    }
    for (int i = 0; i < 16; ++i) t.set(&names[i], &vals[i]);
    auto it = t.iterator();
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), &vals[0]);
    t.clr(&names[3]);             // ahead of the walk: skipped
    t.set(&names[3], &vals[16]);  // takes entry 3 again: visited
    t.set(&names[16], &x);        // grows: the walk keeps the old arrays and never sees x
    t.clr(&names[5]);             // changes only the new arrays: the walk still sees entry 5
    std::vector<Val*> seen;
    while (it->hasNext()) seen.push_back(it->next());
    // Entry 0 was read before the loop, so seen[i] comes from entry i + 1: seen[2] is the reused
    // entry 3.
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_EQ(seen[2], &vals[16]);
    EXPECT_EQ(seen[4], &vals[5]);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), &x), 0);
}

TEST_F(HashTableTest, RemoveTakesTheEntryHoldingTheValue) {
    t.set(&a, &x);
    t.set(&a, &y);
    // The search goes by value, so it takes the key's second pair and leaves x, which clr(&a)
    // would have taken first.
    EXPECT_TRUE(t.remove(&y));
    EXPECT_EQ(t.get(&a), &x);
    EXPECT_EQ(t.size(), 1);
    EXPECT_FALSE(t.remove(&y));
}

TEST_F(HashTableTest, SetIfAbsentGrowsAFullTable) {
    std::vector<Name> names(17);
    for (int i = 0; i < 16; ++i) {
        names[i] = {100 + i, "n"};
        t.set(&names[i], &x);
    }
    names[16] = {500, "new"};
    EXPECT_FALSE(t.setIfAbsent(&names[3], &y));
    // The absent key needs a seventeenth entry, so the capacity doubles and the value lands in
    // entry 16, the first new one.
    EXPECT_TRUE(t.setIfAbsent(&names[16], &y));
    EXPECT_EQ(t.getCapacity(), 32);
    EXPECT_EQ(t.toArray()[16], &y);
    EXPECT_EQ(t.get(&names[16]), &y);
}

TEST_F(HashTableTest, IteratorsMoveOnHasNext) {
    t.set(&a, &x);
    t.set(&c, &y);
    auto it = t.iterator();
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), &x);
    // next() reads the current entry without moving, so a loop must call hasNext() exactly once
    // per value.
    EXPECT_EQ(it->next(), &x);
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), &y);
    EXPECT_FALSE(it->hasNext());
    EXPECT_THROW(it->remove(), zentrel::DsError);
    auto keys = t.keys();
    ASSERT_TRUE(keys->hasNext());
    EXPECT_EQ(keys->next(), &a);
    t.reuseIterator = true;
    EXPECT_EQ(t.iterator().get(), t.iterator().get());
}

TEST_F(HashTableTest, ConversionsAndClone) {
    t.set(&a, &x);
    t.set(&aTwin, &x);
    t.set(&c, &y);
    EXPECT_EQ(t.toKeyArray(), (std::vector<Name*>{&a, &aTwin, &c}));
    EXPECT_EQ(t.toKeyDA()->toArray(), (std::vector<Name*>{&a, &aTwin, &c}));
    EXPECT_EQ(t.toKeySet()->size(), 3);  // two objects with one key integer both appear
    EXPECT_EQ(t.toValSet()->toArray(), (std::vector<Val*>{&x, &y}));
    auto cl = t.clone();
    EXPECT_NE(cl->key, t.key);
    std::vector<Val*> out;
    EXPECT_EQ(cl->getAll(&a, out), 2);
    EXPECT_EQ(cl->toArray(), t.toArray());
}

TEST_F(HashTableTest, ClearKeepsOrPurgesTheGrownCapacity) {
    HashTable<Name*, Val*> u(2);
    std::vector<Name> names(8);
    for (int i = 0; i < 8; ++i) {
        names[i] = {i, "n"};
        u.set(&names[i], &x);
    }
    EXPECT_EQ(u.getCapacity(), 8);
    u.clear();
    EXPECT_EQ(u.getCapacity(), 8);
    EXPECT_TRUE(u.isEmpty());
    for (int i = 0; i < 8; ++i) u.set(&names[i], &x);
    u.clear(true);
    EXPECT_EQ(u.getCapacity(), 2);
    // names[1] held x before the purge. get() answers the oldest value, so y shows that no old
    // pair survived.
    u.set(&names[1], &y);
    EXPECT_EQ(u.get(&names[1]), &y);
}

TEST_F(HashTableTest, ToStringPadsTheKeyColumn) {
    EXPECT_EQ(t.toString(), "{ HashTable size/capacity: 0/16, load factor: 0.00 }");
    t.set(&c, &x);
    t.set(&bb, &y);
    EXPECT_EQ(t.toString(),
              // 2/16 = 0.125 rounds down: the formatter divides by 0.1^2, slightly above 0.01.
              "{ HashTable size/capacity: 2/16, load factor: 0.12 }\n[\n"
              "  cc   -> v1\n"
              "  bbbb -> v2\n"
              "]");
}

// Keys are objects whose key integers come from a small range; checked against the model of the
// integer-keyed table, which has the same entry and index rules.
TEST(HashTableModel, MatchesTheReferenceModel) {
    std::vector<Name> names(40);
    // Key integers run from -10 to 29, so negative keys are covered too.
    for (int i = 0; i < 40; ++i) names[i] = {i - 10, "k"};
    std::vector<Val> vals(8);
    for (unsigned seed : {31u, 32u, 33u}) {
        std::mt19937 rng(seed);
        HashTable<Name*, Val*> t(8, 4);
        dsmodel::Table<Val*> m(8, 4);
        // A walk of its own runs alongside, one value per operation, across every change.
        std::optional<zentrel::ItrRef<Val*>> walk1;
        std::optional<dsmodel::TableWalk<Val*>> model1;
        // Gives 0 to n - 1; n must be positive. The standard fixes the output of mt19937, and no
        // library distribution is used, so a seed gives the same draws everywhere.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 3000; ++step) {
            Name* k = &names[pick(40)];
            Val* v = &vals[pick(8)];
            // Growing and draining phases alternate, so that tables halve often.
            const bool draining = (step / 150) % 2 == 1;
            // While draining, three steps in four are forced to 50, which falls in the clr range
            // below.
            int op = draining && pick(4) != 0 ? 50 : pick(100);
            if (op >= 93 && pick(8) != 0) op = 0;  // rehash and clear reset the size level: keep them rare
            // Without the size check, an empty model would make pick() take a remainder by zero.
            if (op == 50 && draining && m.idx.size > 0) {  // drain by keys that are present
                const auto present = m.idx.keysInPairOrder();
                // Adding 10 turns a key integer back into its index: key -10 is names[0].
                k = &names[present[pick(static_cast<int>(present.size()))] + 10];
            }
            if (op < 40) {
                // Must be read before m.set(), after which the key is always present.
                const bool fresh = m.idx.firstPair(k->key) < 0;
                m.set(k->key, v);
                ASSERT_EQ(t.set(k, v), fresh);
            } else if (op < 62) {
                ASSERT_EQ(t.clr(k), m.clr(k->key));
            } else if (op < 70) {
                ASSERT_EQ(t.remove(v), m.remove(v));
            } else if (op < 80) {
                ASSERT_EQ(t.getFront(k), m.getFront(k->key));
            } else if (op < 88) {
                ASSERT_EQ(t.setIfAbsent(k, v), m.setIfAbsent(k->key, v));
            } else if (op < 93) {
                ASSERT_EQ(t.remap(k, v), m.remap(k->key, v));
            } else if (op < 96) {
                const int s = 1 << pick(6);
                t.rehash(s);
                // Only the model's index is rehashed, because entries, values and capacity stay as
                // they are.
                m.idx.rehash(s);
            } else {
                const bool purge = pick(2) == 1;
                t.clear(purge);
                m.clear(purge);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            ASSERT_EQ(t.size(), m.idx.size);
            ASSERT_EQ(t.getCapacity(), m.cap);
            ASSERT_EQ(t.toArray(), m.valuesInEntryOrder());
            ASSERT_EQ(t.get(k), m.get(k->key));
            std::vector<Val*> out;
            t.getAll(k, out);
            ASSERT_EQ(out, m.all(k->key));
            if (!walk1 || pick(60) == 0) {
                // Both walks start in the same step, from equal states, or they could not be
                // compared later.
                walk1.emplace(t.iterator());
                model1.emplace(m);
            }
            // hasNext() moves the walk, so it is called once per step on each side and its answer
            // kept.
            const bool more = (*walk1)->hasNext();
            ASSERT_EQ(more, model1->hasNext()) << "running walk";
            if (more)
                ASSERT_EQ((*walk1)->next(), model1->next()) << "running walk";
            else
                walk1.reset();
        }
    }
}
