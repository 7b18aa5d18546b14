#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "TableModel.h"
#include "ds/DsError.h"
#include "ds/IntHashSet.h"

using zentrel::IntHashSet;

namespace {

using dsmodel::walk;

}  // namespace

TEST(IntHashSet, SetRefusesPresentValues) {
    IntHashSet s(16);
    EXPECT_TRUE(s.set(5));
    EXPECT_FALSE(s.set(5));
    EXPECT_EQ(s.size(), 1);
    EXPECT_TRUE(s.has(5));
    EXPECT_FALSE(s.has(6));
    EXPECT_FALSE(s.hasFront(6));
    EXPECT_FALSE(s.remove(6));
    EXPECT_TRUE(s.remove(5));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.set(IntHashSet::VAL_ABSENT));  // the free-pair marker is not a member
    EXPECT_FALSE(s.has(IntHashSet::VAL_ABSENT));
}

TEST(IntHashSet, GrowsAndHalvesBackInBucketOrder) {
    IntHashSet s(16, 4);
    for (int v : {1, 2, 3, 4}) s.set(v);
    EXPECT_EQ(s.getCapacity(), 4);
    s.set(5);
    EXPECT_EQ(s.getCapacity(), 8);
    s.remove(1);
    s.remove(2);
    EXPECT_EQ(s.getCapacity(), 8);
    s.remove(5);  // 2 left = 8 >> 2
    EXPECT_EQ(s.getCapacity(), 4);
    // Buckets (x * 13 mod 16): 3 in 7, 4 in 4.
    EXPECT_EQ(s.toArray(), (std::vector<int>{4, 3}));
}

TEST(IntHashSet, FreedPairsAreReusedLastFreedFirst) {
    IntHashSet s(16);
    for (int v = 10; v < 15; ++v) s.set(v);
    s.remove(13);
    s.remove(11);
    s.set(20);
    s.set(21);
    EXPECT_EQ(walk(s.iterator()), (std::vector<int>{10, 20, 12, 21, 14}));
}

TEST(IntHashSet, HasFrontMovesAValueToTheHeadOfItsChain) {
    IntHashSet s(16);
    s.set(1);
    s.set(17);
    s.set(33);
    EXPECT_EQ(s.getCollisionCount(), 2);
    EXPECT_TRUE(s.hasFront(33));
    EXPECT_EQ(s.getCollisionCount(), 2);
    EXPECT_EQ(s.__getData(s.__getHash(13)), 33);
    EXPECT_TRUE(s.has(1));
    EXPECT_TRUE(s.has(17));
}

TEST(IntHashSet, RehashClearAndIterators) {
    IntHashSet s(16);
    for (int v = 0; v < 20; ++v) s.set(v * 7);
    const auto order = s.toArray();
    s.rehash(16);
    EXPECT_EQ(s.toArray(), order);
    s.rehash(4);
    EXPECT_EQ(walk(s.iterator()), order);
    EXPECT_EQ(s.getCapacity(), 32);
    for (int v = 0; v < 20; ++v) EXPECT_TRUE(s.has(v * 7));
    s.clear();
    EXPECT_EQ(s.getCapacity(), 32);
    for (int v = 0; v < 70; ++v) s.set(v);
    EXPECT_EQ(s.getCapacity(), 128);
    s.clear(true);
    EXPECT_EQ(s.getCapacity(), 32);  // the capacity of the rehash, which reset the size level
    s.reuseIterator = true;
    EXPECT_EQ(s.iterator().get(), s.iterator().get());
    IntHashSet t(4);
    EXPECT_NE(t.iterator().get(), t.iterator().get());
    EXPECT_THROW(t.iterator()->remove(), zentrel::DsError);
}

TEST(IntHashSet, AFullCloneRefusesANewValueWhoseBucketIsInUse) {
    IntHashSet s(16);
    for (int v = 0; v < 16; ++v) s.set(v);
    auto c = s.clone();
    EXPECT_NE(c->key, s.key);
    EXPECT_FALSE(c->reuseIterator);
    try {
        c->set(16);  // bucket 0 holds 0
        ADD_FAILURE() << "no error";
    } catch (const zentrel::DsError& e) {
        EXPECT_STREQ(e.what(), "hash set is full (16)");
    }
    EXPECT_EQ(c->size(), 16);
    EXPECT_FALSE(c->has(16));
    s.set(16);  // the original may grow
    EXPECT_EQ(s.getCapacity(), 32);
}

// A set that may not grow still grows when the new value's bucket is empty; it refuses only a
// value that would join a chain.
TEST(IntHashSet, AFixedSetGrowsForAnEmptyBucketOnly) {
    IntHashSet s(16, 2, false);
    s.set(0);   // bucket 0
    s.set(1);   // bucket 13: now full
    s.set(2);   // bucket 10 is empty: grows
    EXPECT_EQ(s.getCapacity(), 4);
    s.set(16);  // joins bucket 0's chain; there is room
    EXPECT_EQ(s.size(), 4);
    try {
        s.set(32);  // full, and bucket 0 is in use
        ADD_FAILURE() << "no error";
    } catch (const zentrel::DsError& e) {
        EXPECT_STREQ(e.what(), "hash set is full (4)");
    }
    EXPECT_FALSE(s.has(32));
    for (int v : {0, 1, 2, 16}) s.remove(v);  // a set that may not grow never shrinks
    EXPECT_EQ(s.getCapacity(), 4);
}

TEST(IntHashSet, AWalkSeesChangesInPlaceAndKeepsItsArrayAfterGrowth) {
    IntHashSet s(16, 4);
    for (int v : {1, 2, 3, 4}) s.set(v);
    auto it = s.iterator();
    EXPECT_EQ(it->next(), 1);
    s.remove(3);  // ahead of the walk: skipped
    s.set(9);     // takes 3's pair again: visited
    s.set(10);    // grows: the walk keeps the old pair array and never sees 10
    s.remove(2);  // changes only the new array: the walk still sees 2
    EXPECT_EQ(walk(std::move(it)), (std::vector<int>{2, 9, 4}));
    EXPECT_EQ(s.toArray(), (std::vector<int>{1, 9, 4, 10}));
}

TEST(IntHashSet, ToStringListsTheValues) {
    IntHashSet s(16);
    EXPECT_EQ(s.toString(), "{ IntHashSet size/capacity: 0/16, load factor: 0.00 }");
    s.set(7);
    EXPECT_EQ(s.toString(), "{ IntHashSet size/capacity: 1/16, load factor: 0.06 }\n[\n  7\n]");
}

TEST(IntHashSet, MatchesTheReferenceModel) {
    for (unsigned seed : {21u, 22u, 23u, 24u}) {
        std::mt19937 rng(seed);
        IntHashSet s(8, 2);
        dsmodel::Index m(8, 2);
        // A walk of its own runs alongside, one value per operation, across every change.
        std::optional<zentrel::ItrRef<int>> walk1;
        std::optional<dsmodel::IndexWalk> model1;
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 4000; ++step) {
            int x = pick(60) - 20;
            // Growing and draining phases alternate, so that tables halve often.
            const bool draining = (step / 150) % 2 == 1;
            int op = draining && pick(4) != 0 ? 60 : pick(100);
            if (op >= 92 && pick(8) != 0) op = 0;  // rehash and clear reset the size level: keep them rare
            if (op == 60 && draining && m.size > 0) {  // drain by values that are present
                const auto present = m.keysInPairOrder();
                x = present[pick(static_cast<int>(present.size()))];
            }
            if (op < 45) {
                const bool absent = m.firstPair(x) < 0;
                if (absent) m.set(x, 1);
                ASSERT_EQ(s.set(x), absent);
            } else if (op < 80) {
                const int p = m.firstPair(x);
                if (p >= 0) m.removePairId(p);
                ASSERT_EQ(s.remove(x), p >= 0);
            } else if (op < 92) {
                ASSERT_EQ(s.hasFront(x), m.getFront(x) != dsmodel::ABSENT);
            } else if (op < 96) {
                const int slots = 1 << pick(6);
                s.rehash(slots);
                m.rehash(slots);
            } else {
                const bool purge = pick(2) == 1;
                s.clear(purge);
                m.clear(purge);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            ASSERT_EQ(s.size(), m.size);
            ASSERT_EQ(s.getCapacity(), m.cap);
            ASSERT_EQ(s.toArray(), m.keysInPairOrder());
            ASSERT_EQ(s.getCollisionCount(), m.collisions());
            for (int b = 0; b < m.slots; ++b) {
                std::vector<int> chain, expected;
                for (int j = s.__getHash(b); j != -1; j = s.__getData(j + 1)) chain.push_back(s.__getData(j));
                for (int q : m.chains[b]) expected.push_back(m.pairs()[q].first);
                ASSERT_EQ(chain, expected) << "chain of bucket " << b;
            }
            ASSERT_EQ(s.has(x), m.firstPair(x) >= 0);
            if (!walk1 || pick(60) == 0) {
                walk1.emplace(s.iterator());
                model1.emplace(m);
            }
            const bool more = (*walk1)->hasNext();
            ASSERT_EQ(more, model1->hasNext()) << "running walk";
            if (more) {
                // The set's pair holds the value itself, so a pair freed under the walk reads as
                // the free marker.
                const auto pr = model1->next();
                ASSERT_EQ((*walk1)->next(), pr.second == dsmodel::ABSENT ? dsmodel::ABSENT : pr.first)
                    << "running walk";
            } else {
                walk1.reset();
            }
        }
    }
}
