#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "TableModel.h"
#include "ds/DsError.h"
#include "ds/IntHashTable.h"

using zentrel::IntHashTable;

namespace {

struct Obj {
    int id = 0;
    std::string toString() const { return "obj" + std::to_string(id); }
};

// A pool of objects whose addresses serve as the stored values, as the engine stores actors.
struct Pool {
    std::vector<Obj> objs;
    explicit Pool(int n) : objs(n) {
        for (int i = 0; i < n; ++i) objs[i].id = i;
    }
    Obj* operator[](int i) { return &objs[i]; }
};

std::vector<Obj*> walk(zentrel::ItrRef<Obj*> it) {
    std::vector<Obj*> out;
    while (it->hasNext()) out.push_back(it->next());
    return out;
}

class IntHashTableTest : public ::testing::Test {
protected:
    Pool p{64};
    IntHashTable<Obj*> t{16};
    void SetUp() override { t.reuseIterator = true; }
    // Fills keys 0 .. n - 1 with objects 0 .. n - 1.
    void fill(int n) {
        for (int k = 0; k < n; ++k) t.set(k, p[k]);
    }
    std::vector<Obj*> objs(std::initializer_list<int> ids) {
        std::vector<Obj*> out;
        for (int i : ids) out.push_back(p[i]);
        return out;
    }
};

}  // namespace

TEST_F(IntHashTableTest, SeveralValuesPerKeyOldestFirst) {
    EXPECT_TRUE(t.set(7, p[0]));
    EXPECT_TRUE(t.set(7, p[1]));
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.count(7), 2);
    EXPECT_EQ(t.get(7), p[0]);
    std::vector<Obj*> out;
    EXPECT_EQ(t.getAll(7, out), 2);
    EXPECT_EQ(out, objs({0, 1}));
    EXPECT_EQ(walk(t.iterator()), objs({0, 1}));
    EXPECT_TRUE(t.clr(7));
    EXPECT_EQ(t.get(7), p[1]);
    EXPECT_EQ(t.get(8), nullptr);
    EXPECT_FALSE(t.clr(8));
    EXPECT_EQ(t.getAll(8, out), 0);
    EXPECT_FALSE(t.remap(8, p[2]));
    EXPECT_TRUE(t.remap(7, p[2]));
    EXPECT_EQ(t.get(7), p[2]);
}

TEST_F(IntHashTableTest, RemoveTakesTheEntryHoldingTheValue) {
    t.set(7, p[0]);
    t.set(7, p[1]);
    t.set(3, p[1]);
    EXPECT_TRUE(t.remove(p[1]));  // held under two keys, one of them shared with another value
    EXPECT_EQ(t.size(), 1);
    EXPECT_EQ(t.get(7), p[0]);
    EXPECT_FALSE(t.hasKey(3));
    EXPECT_FALSE(t.has(p[1]));
    EXPECT_FALSE(t.remove(p[1]));
    EXPECT_TRUE(t.has(p[0]));
    EXPECT_TRUE(t.contains(p[0]));
}

TEST_F(IntHashTableTest, FreedEntriesAreReusedLastFreedFirst) {
    fill(6);
    t.clr(3);
    t.clr(1);
    t.set(20, p[20]);
    t.set(21, p[21]);
    EXPECT_EQ(t.toArray(), objs({0, 20, 2, 21, 4, 5}));
    EXPECT_EQ(walk(t.iterator()), objs({0, 20, 2, 21, 4, 5}));
}

TEST_F(IntHashTableTest, GrowsAtTheSeventeenthValueAndHalvesInBucketOrder) {
    fill(16);
    EXPECT_EQ(t.getCapacity(), 16);
    t.set(16, p[16]);
    EXPECT_EQ(t.getCapacity(), 32);
    EXPECT_EQ(t.getSlotCount(), 16);
    EXPECT_EQ(t.__getKey(16), 16);
    for (int k = 0; k < 9; ++k) t.clr(k);
    EXPECT_EQ(t.getCapacity(), 16);
    // Keys 9..16 by bucket (key * 13 mod 16): 16 (0), 10 (2), 15 (3), 9 (5), 14 (6), 13 (9), 12 (12), 11
    // (15).
    EXPECT_EQ(t.toArray(), objs({16, 10, 15, 9, 14, 13, 12, 11}));
    for (int k = 9; k <= 16; ++k) EXPECT_EQ(t.get(k), p[k]);
    t.set(30, p[30]);
    EXPECT_EQ(t.__getKey(8), 30);
}

TEST_F(IntHashTableTest, SetIfAbsentGrowsAFullTable) {
    fill(16);
    EXPECT_FALSE(t.setIfAbsent(3, p[40]));
    EXPECT_TRUE(t.setIfAbsent(40, p[40]));
    EXPECT_EQ(t.getCapacity(), 32);
    EXPECT_EQ(t.__getKey(16), 40);
    EXPECT_EQ(t.get(40), p[40]);
}

TEST_F(IntHashTableTest, GetFrontAnswersFromItsCacheUntilTheTableChanges) {
    t.set(1, p[1]);
    t.set(17, p[17]);
    EXPECT_EQ(t.getFront(17), p[17]);
    EXPECT_EQ(t.getCollisionCount(), 1);
    EXPECT_EQ(t.getFront(17), p[17]);
    t.clr(17);
    EXPECT_EQ(t.getFront(17), nullptr);
    t.set(17, p[2]);
    EXPECT_EQ(t.getFront(17), p[2]);
    t.remove(p[2]);
    EXPECT_EQ(t.getFront(17), nullptr);
    t.set(17, p[3]);
    EXPECT_EQ(t.getFront(17), p[3]);
    t.clear();
    EXPECT_EQ(t.getFront(17), nullptr);
    EXPECT_EQ(t.getFront(IntHashTable<Obj*>::KEY_ABSENT), nullptr);
    // A shrink moves entries: the cache must not answer a stale entry.
    IntHashTable<Obj*> u(4);
    for (int k = 0; k < 8; ++k) u.set(k, p[k]);
    EXPECT_EQ(u.getFront(7), p[7]);
    for (int k = 0; k < 6; ++k) u.clr(k);
    EXPECT_EQ(u.getCapacity(), 4);
    EXPECT_EQ(u.getFront(7), p[7]);
    EXPECT_EQ(u.getFront(6), p[6]);
}

TEST_F(IntHashTableTest, NegativeKeysWorkLikeAnyOther) {
    t.set(-1, p[1]);
    t.set(-17, p[2]);
    EXPECT_EQ(t.get(-1), p[1]);
    EXPECT_EQ(t.get(-17), p[2]);
    EXPECT_EQ(t.getCollisionCount(), 1);  // both in bucket 3
}

TEST_F(IntHashTableTest, HasNextMovesAndNextDoesNot) {
    fill(3);
    auto it = t.iterator();
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), p[0]);
    EXPECT_EQ(it->next(), p[0]);  // next() alone answers the current value again
    ASSERT_TRUE(it->hasNext());
    ASSERT_TRUE(it->hasNext());  // a second hasNext() skips a value
    EXPECT_EQ(it->next(), p[2]);
    EXPECT_FALSE(it->hasNext());
    EXPECT_THROW(it->remove(), zentrel::DsError);
}

TEST_F(IntHashTableTest, TheSharedIteratorIsResetByEveryCall) {
    fill(3);
    auto outer = t.iterator();
    ASSERT_TRUE(outer->hasNext());
    int inner = 0;
    auto again = t.iterator();
    EXPECT_EQ(again.get(), outer.get());
    while (again->hasNext()) ++inner;
    EXPECT_EQ(inner, 3);
    EXPECT_FALSE(outer->hasNext());  // the nested walk ended the outer one

    IntHashTable<Obj*> fresh(16);
    EXPECT_NE(fresh.iterator().get(), fresh.iterator().get());
    EXPECT_NE(t.keys().get(), t.keys().get());
}

TEST_F(IntHashTableTest, AWalkSeesFreesAndReusesInPlace) {
    fill(6);
    auto it = t.iterator();
    std::vector<Obj*> seen;
    ASSERT_TRUE(it->hasNext());
    seen.push_back(it->next());  // entry 0
    t.clr(4);                    // ahead of the walk: skipped
    t.clr(0);                    // behind the walk
    t.set(30, p[30]);            // reuses entry 0 (behind): not visited
    t.set(31, p[31]);            // reuses entry 4 (ahead): visited
    while (it->hasNext()) seen.push_back(it->next());
    EXPECT_EQ(seen, objs({0, 1, 2, 3, 31, 5}));
}

TEST_F(IntHashTableTest, AWalkGoesOnOverTheOldArraysAfterAResize) {
    fill(16);
    auto it = t.iterator();
    ASSERT_TRUE(it->hasNext());
    t.set(16, p[16]);  // growth replaces the arrays
    t.clr(5);          // removed after the growth: still visited
    std::vector<Obj*> seen{it->next()};
    while (it->hasNext()) seen.push_back(it->next());
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(seen[5], p[5]);

    // A halving mid-walk: removals before it show in the walk, the walk then finishes over the
    // arrays it started with, and a removal after it is not seen.
    it = t.iterator();
    for (int k : {0, 1, 2, 3, 4, 6, 7, 8}) t.clr(k);
    EXPECT_EQ(t.getCapacity(), 16);
    t.clr(9);
    std::vector<Obj*> walked;
    while (it->hasNext()) walked.push_back(it->next());
    EXPECT_EQ(walked, objs({9, 10, 11, 12, 13, 14, 15, 16}));

    // clear(true) likewise.
    IntHashTable<Obj*> u(2);
    u.reuseIterator = true;
    for (int k = 0; k < 8; ++k) u.set(k, p[k]);
    auto w = u.iterator();
    u.clear(true);
    EXPECT_EQ(u.getCapacity(), 2);
    EXPECT_EQ(walk(std::move(w)).size(), 8u);
}

TEST_F(IntHashTableTest, RehashRebuildsOnlyTheIndex) {
    fill(20);
    const auto before = t.toArray();
    t.rehash(16);
    EXPECT_EQ(t.toArray(), before);
    t.rehash(64);
    EXPECT_EQ(t.getSlotCount(), 64);
    EXPECT_EQ(t.toArray(), before);
    EXPECT_EQ(t.size(), 20);
    EXPECT_EQ(t.getCapacity(), 32);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t.get(k), p[k]);
    // A removal to a quarter repacks the entries (the index, rehashed, keeps its capacity).
    for (int k = 0; k < 12; ++k) t.clr(k);
    EXPECT_EQ(t.size(), 8);
    for (int k = 12; k < 20; ++k) EXPECT_EQ(t.get(k), p[k]);
    EXPECT_EQ(t.toArray().size(), 8u);
}

TEST_F(IntHashTableTest, ClearKeepsOrPurgesTheGrownCapacity) {
    IntHashTable<Obj*> u(4);
    for (int k = 0; k < 16; ++k) u.set(k, p[k]);
    EXPECT_EQ(u.getCapacity(), 16);
    u.clear();
    EXPECT_EQ(u.getCapacity(), 16);
    EXPECT_TRUE(u.isEmpty());
    EXPECT_TRUE(u.toArray().empty());
    EXPECT_FALSE(u.has(p[1]));
    for (int k = 0; k < 16; ++k) u.set(k, p[k]);
    u.clear(true);
    EXPECT_EQ(u.getCapacity(), 4);
    u.set(1, p[1]);
    EXPECT_EQ(u.toArray(), objs({1}));
}

TEST_F(IntHashTableTest, CloneSharesValuesOrCopiesThem) {
    fill(3);
    auto c = t.clone();
    EXPECT_NE(c->key, t.key);
    EXPECT_FALSE(c->reuseIterator);
    EXPECT_EQ(c->toArray(), t.toArray());
    c->set(9, p[9]);
    EXPECT_FALSE(t.hasKey(9));
    // A clone may not grow by the rules, but a full one still takes values rather than overrun.
    for (int k = 10; k < 40; ++k) c->set(k, p[k]);
    EXPECT_EQ(c->get(39), p[39]);
    EXPECT_EQ(c->size(), 34);

    Pool copies(3);
    auto d = t.clone(false, [&](Obj* const& o) { return copies[o->id]; });
    EXPECT_EQ(d->get(2), copies[2]);
}

namespace {

// A value that copies itself through clone(), marking the copy.
struct Cell {
    int v = 0;
    Cell clone() const { return Cell{v + 100}; }
    bool operator==(const Cell&) const = default;
};

}  // namespace

TEST(IntHashTableClone, WithoutAssignOrCopierEveryValueClonesItself) {
    IntHashTable<Cell> t(4);
    t.set(1, Cell{1});
    t.set(2, Cell{2});
    t.set(3, Cell{3});
    t.clr(2);  // a free entry: nothing to clone there
    auto c = t.clone(false);
    EXPECT_EQ(c->toArray(), (std::vector<Cell>{{101}, {103}}));
    EXPECT_EQ(t.toArray(), (std::vector<Cell>{{1}, {3}}));
    // Values that can't clone themselves fail as the runtime's cast would.
    IntHashTable<int> ints(4);
    ints.set(1, 5);
    EXPECT_THROW(ints.clone(false), zentrel::DsError);
    EXPECT_EQ(ints.clone(false, [](const int& x) { return x * 2; })->get(1), 10);
}

// KEY_ABSENT marks free entries; a value stored under it anyway is found by key, by either lookup,
// but no walk or scan sees it.
TEST_F(IntHashTableTest, TheFreeEntryMarkerAsKeyIsFoundButNotWalked) {
    const int marker = IntHashTable<Obj*>::KEY_ABSENT;
    t.set(marker, p[1]);
    t.set(2, p[2]);
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.get(marker), p[1]);
    EXPECT_EQ(t.getFront(marker), p[1]);
    EXPECT_EQ(t.getFront(marker), p[1]);
    EXPECT_EQ(walk(t.iterator()), objs({2}));
    EXPECT_FALSE(t.has(p[1]));
    EXPECT_TRUE(t.clr(marker));
    EXPECT_EQ(t.getFront(marker), nullptr);
    EXPECT_EQ(t.size(), 1);
    t.set(3, p[3]);  // the freed entry 0 is taken again
    EXPECT_EQ(t.toArray(), objs({3, 2}));
}

// Randomised comparison against the plain model: entry order, lookups, counts and capacity after
// every operation.
TEST(IntHashTableModel, MatchesTheReferenceModel) {
    Pool p(10);
    for (unsigned seed : {11u, 12u, 13u, 14u, 15u}) {
        std::mt19937 rng(seed);
        IntHashTable<Obj*> t(8, 4);
        t.reuseIterator = true;
        dsmodel::Table<Obj*> m(8, 4);
        // A walk of its own (not the shared iterator) runs alongside, one value per operation,
        // across every change: in-place frees and reuses, growth, halving, clear.
        std::unique_ptr<zentrel::IntHashTableIterator<Obj*>> walk1;
        std::optional<dsmodel::TableWalk<Obj*>> model1;
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 4000; ++step) {
            int key = pick(40) - 10;
            Obj* val = pick(10) == 0 ? nullptr : p[pick(10)];
            // Growing and draining phases alternate, so that tables halve often.
            const bool draining = (step / 150) % 2 == 1;
            int op = draining && pick(4) != 0 ? 45 : pick(100);
            if (op >= 94 && pick(8) != 0) op = 0;  // rehash and clear reset the size level: keep them rare
            if (op == 45 && draining && m.idx.size > 0) {  // drain by keys that are present
                const auto present = m.idx.keysInPairOrder();
                key = present[pick(static_cast<int>(present.size()))];
            }
            std::string what;
            if (op < 38) {
                what = "set";
                t.set(key, val);
                m.set(key, val);
            } else if (op < 58) {
                what = "clr";
                ASSERT_EQ(t.clr(key), m.clr(key));
            } else if (op < 66) {
                what = "remove";
                ASSERT_EQ(t.remove(val), m.remove(val));
            } else if (op < 76) {
                what = "getFront";
                ASSERT_EQ(t.getFront(key), m.getFront(key));
            } else if (op < 83) {
                what = "setIfAbsent";
                ASSERT_EQ(t.setIfAbsent(key, val), m.setIfAbsent(key, val));
            } else if (op < 88) {
                what = "remap";
                ASSERT_EQ(t.remap(key, val), m.remap(key, val));
            } else if (op < 94) {
                what = "burst";
                for (int i = 0; i < 12; ++i) {
                    const int k = pick(40) - 10;
                    t.set(k, p[i % 10]);
                    m.set(k, p[i % 10]);
                }
            } else if (op < 97) {
                what = "rehash";
                const int s = 1 << pick(6);
                t.rehash(s);
                m.idx.rehash(s);
            } else {
                what = "clear";
                const bool purge = pick(2) == 1;
                t.clear(purge);
                m.clear(purge);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
            ASSERT_EQ(t.size(), m.idx.size);
            ASSERT_EQ(t.getCapacity(), m.cap);
            const auto expected = m.valuesInEntryOrder();
            ASSERT_EQ(t.toArray(), expected);
            ASSERT_EQ(walk(t.iterator()), expected);
            ASSERT_EQ(t.toKeyArray(), m.idx.keysInPairOrder());
            ASSERT_EQ(t.get(key), m.get(key));
            ASSERT_EQ(t.count(key), m.idx.count(key));
            std::vector<Obj*> out;
            t.getAll(key, out);
            ASSERT_EQ(out, m.all(key));
            ASSERT_EQ(t.getCollisionCount(), m.idx.collisions());
            if (!walk1 || pick(60) == 0) {
                walk1 = std::make_unique<zentrel::IntHashTableIterator<Obj*>>(t);
                model1.emplace(m);
            }
            const bool more = walk1->hasNext();
            ASSERT_EQ(more, model1->hasNext()) << "running walk";
            if (more)
                ASSERT_EQ(walk1->next(), model1->next()) << "running walk";
            else
                walk1.reset();
        }
    }
}
