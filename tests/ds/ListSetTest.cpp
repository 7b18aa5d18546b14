/*
 * Checks ListSet, a set that keeps its values in insertion order, using platform values of mixed
 * types. The tests follow set, remove, clear, merge and clone through toArray, the iterator and
 * the raw storage.
 */
#include <gtest/gtest.h>

#include "ds/ListSet.h"
#include "platform/Value.h"

using platform::Value;
using zentrel::ListSet;

namespace {

std::vector<Value> walk(zentrel::ItrRef<Value> it) {
    std::vector<Value> out;
    while (it->hasNext()) out.push_back(it->next());
    return out;
}

}  // namespace

TEST(ListSet, KeepsInsertionOrderWithoutDuplicates) {
    ListSet<Value> s;
    EXPECT_TRUE(s.set(Value("a")));
    EXPECT_TRUE(s.set(Value(1)));
    EXPECT_TRUE(s.set(Value("c")));
    EXPECT_FALSE(s.set(Value("a")));
    EXPECT_FALSE(s.set(Value(1.0)));  // an equal number
    EXPECT_EQ(s.size(), 3);
    EXPECT_TRUE(s.remove(Value(1)));
    EXPECT_FALSE(s.remove(Value(1)));
    EXPECT_EQ(walk(s.iterator()), (std::vector<Value>{"a", "c"}));
    // A value that was removed and set again goes to the end rather than back to its old place.
    s.set(Value(1));
    EXPECT_EQ(s.toArray(), (std::vector<Value>{"a", "c", 1}));
    EXPECT_TRUE(s.contains(Value("c")));
}

TEST(ListSet, ClearPurgesTheStorageOnlyWhenAsked) {
    ListSet<Value> s;
    s.set(Value("a"));
    s.set(Value("b"));
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    // A plain clear only resets the size, so the old values stay in storage and keep whatever they
    // hold alive until overwritten or purged.
    EXPECT_EQ(s.storage()[0], Value("a"));
    s.clear(true);
    for (const Value& v : s.storage()) EXPECT_TRUE(v.isNull());
}

TEST(ListSet, MergeIteratorsCloneAndText) {
    ListSet<Value> a, b;
    a.set(Value(1));
    b.set(Value(1));
    b.set(Value(2));
    a.merge(b, true);
    EXPECT_EQ(a.toArray(), (std::vector<Value>{1, 2}));
    // With false, merge adds what the function makes of each value: 1 and 2 become 10 and 20,
    // which are new to the set.
    a.merge(b, false, [](const Value& v) { return Value(v.asInt() * 10); });
    EXPECT_EQ(a.toArray(), (std::vector<Value>{1, 2, 10, 20}));

    a.reuseIterator = true;
    EXPECT_EQ(a.iterator().get(), a.iterator().get());
    auto c = a.clone();
    EXPECT_FALSE(c->reuseIterator);
    EXPECT_NE(c->key, a.key);
    c->set(Value(3));
    EXPECT_EQ(a.size(), 4);

    ListSet<Value> t;
    EXPECT_EQ(t.toString(), "{ ListSet size: 0 }");
    t.set(Value(7));
    t.set(Value("x"));
    EXPECT_EQ(t.toString(), "{ ListSet size: 2 }\n[\n  7\n  x\n]");
}
