// What the containers do when they are used outside their contract: a clear error or an empty
// container, never a read or write outside their arrays (the sanitizer build checks that).

#include <gtest/gtest.h>

#include <functional>

#include "ds/DsError.h"
#include "ds/HashTable.h"
#include "ds/IntHashSet.h"
#include "ds/IntHashTable.h"
#include "ds/IntIntHashTable.h"
#include "ds/ListSet.h"

using zentrel::DsError;

namespace {

struct MisusedObj {
    int key = 0;
};

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DsError& e) {
        return e.what();
    }
    return "(no error)";
}

struct ShapeCase {
    int slotCount;
    int capacity;
    const char* fault;
};

}  // namespace

TEST(ContainerMisuse, ShapesThatWouldOverrunTheArraysAreRefused) {
    const ShapeCase cases[] = {
        {0, -1, "slot count must be a power of two of at least 1 (0)"},
        {-8, 4, "slot count must be a power of two of at least 1 (-8)"},
        {12, -1, "slot count must be a power of two of at least 1 (12)"},
        {16, 0, "capacity must be at least 1 (0)"},
        {16, -4, "capacity must be at least 1 (-4)"},
    };
    for (const auto& c : cases) {
        const std::string fault = c.fault;
        EXPECT_EQ(errorOf([&] { zentrel::IntHashTable<MisusedObj*>(c.slotCount, c.capacity); }), "IntHashTable: " + fault);
        EXPECT_EQ(errorOf([&] { zentrel::IntIntHashTable(c.slotCount, c.capacity); }), "IntIntHashTable: " + fault);
        EXPECT_EQ(errorOf([&] { zentrel::IntHashSet(c.slotCount, c.capacity); }), "IntHashSet: " + fault);
        EXPECT_EQ(errorOf([&] { zentrel::HashTable<MisusedObj*, int>(c.slotCount, c.capacity); }), "HashTable: " + fault);
    }
    // The smallest shape works; capacities need not be powers of two.
    zentrel::IntHashTable<MisusedObj*> tiny(1, 3);
    MisusedObj o;
    for (int k = 0; k < 20; ++k) tiny.set(k, &o);
    EXPECT_EQ(tiny.getCapacity(), 24);
    for (int k = 0; k < 19; ++k) tiny.clr(k);
    EXPECT_EQ(tiny.getCapacity(), 3);
    EXPECT_EQ(tiny.get(19), &o);

    // rehash refuses a bad slot count and leaves the table as it was.
    zentrel::IntIntHashTable t(16);
    t.set(5, 50);
    EXPECT_EQ(errorOf([&] { t.rehash(0); }), "IntIntHashTable: slot count must be a power of two of at least 1 (0)");
    zentrel::IntHashSet s(16);
    s.set(5);
    EXPECT_EQ(errorOf([&] { s.rehash(6); }), "IntHashSet: slot count must be a power of two of at least 1 (6)");
    EXPECT_EQ(t.getSlotCount(), 16);
    EXPECT_EQ(t.get(5), 50);
    EXPECT_TRUE(s.has(5));
}

// After free() a container is empty; a stray later call finds nothing and may fill it again.
TEST(ContainerMisuse, AFreedContainerIsEmptyAndStillSafe) {
    MisusedObj a{1}, b{2};

    zentrel::IntHashTable<MisusedObj*> t(16);
    t.reuseIterator = true;
    for (int k = 0; k < 40; ++k) t.set(k, &a);
    auto walk = t.iterator();
    t.free();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.get(3), nullptr);
    EXPECT_EQ(t.getFront(3), nullptr);
    EXPECT_FALSE(t.has(&a));
    EXPECT_FALSE(t.iterator()->hasNext());
    EXPECT_EQ(t.toString(), "{ IntHashTable size/capacity: 0/1, load factor: 0.00 }");
    int walked = 0;
    while (walk->hasNext()) walked += walk->next() == &a;  // a walk begun before goes on over its arrays
    EXPECT_EQ(walked, 40);
    t.set(3, &b);
    t.set(4, &a);
    EXPECT_EQ(t.get(3), &b);
    EXPECT_EQ(t.toArray(), (std::vector<MisusedObj*>{&b, &a}));

    zentrel::IntIntHashTable ii(16);
    ii.set(1, 10);
    ii.free();
    EXPECT_EQ(ii.get(1), zentrel::IntIntHashTable::VAL_ABSENT);
    EXPECT_FALSE(ii.keys()->hasNext());
    ii.set(1, 11);
    EXPECT_EQ(ii.get(1), 11);

    zentrel::IntHashSet s(16);
    s.set(1);
    s.free();
    EXPECT_FALSE(s.has(1));
    EXPECT_TRUE(s.set(1));

    zentrel::HashTable<MisusedObj*, int> h(16);
    h.set(&a, 1);
    h.free();
    EXPECT_FALSE(h.hasKey(&a));
    EXPECT_TRUE(h.toArray().empty());
    h.set(&b, 2);
    EXPECT_EQ(h.get(&b), 2);

    zentrel::ListSet<int> l;
    l.set(1);
    l.free();
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(l.has(1));
    EXPECT_TRUE(l.set(1));
}

// A key object must be there to give its key integer: a null key is refused before the table
// changes, even when the table would have to grow for it.
TEST(ContainerMisuse, HashTableRefusesANullKey) {
    std::vector<MisusedObj> keys(17);
    for (int i = 0; i < 17; ++i) keys[i].key = i;
    zentrel::HashTable<MisusedObj*, int> h(16);
    for (int i = 0; i < 16; ++i) h.set(&keys[i], i);
    EXPECT_EQ(errorOf([&] { h.set(nullptr, 99); }), "HashTable: null key");
    EXPECT_EQ(errorOf([&] { h.setIfAbsent(nullptr, 99); }), "HashTable: null key");
    EXPECT_EQ(errorOf([&] { h.get(nullptr); }), "HashTable: null key");
    EXPECT_EQ(h.getCapacity(), 16);
    EXPECT_EQ(h.size(), 16);
    h.set(&keys[16], 16);
    EXPECT_EQ(h.getCapacity(), 32);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(h.get(&keys[i]), i);
    EXPECT_EQ(h.toArray().size(), 17u);
}
