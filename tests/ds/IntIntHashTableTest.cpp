/*
 * Checks IntIntHashTable, an int-to-int multimap, through its return values and its internal
 * layout. Pairs live in an array whose index order the tests call pair order, and each bucket
 * links its pairs into a chain. Small cases first pin the bucket formula, duplicate keys, reuse of
 * freed pairs, growing and halving, iterators, rehash, clear and clone. The last test then drives
 * the table and dsmodel::Index through the same random operations and compares both after every
 * step, so a deliberate change of pair or chain order must be made in the model too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "TableModel.h"
#include "ds/DsError.h"
#include "ds/IntIntHashTable.h"

using zentrel::IntIntHashTable;

namespace {

// What get, getFront and extract return when the key has no pair. Looking for it as a value, with
// has or remove, reports false.
constexpr int ABSENT = IntIntHashTable::VAL_ABSENT;

using dsmodel::walk;

}  // namespace

struct BucketCase {
    int slots;
    int key;
    int bucket;
};

// In 16 slots only the low four bits of the key matter: 17 * 13 = 221 = 13 * 16 + 13, so key 17
// shares bucket 13 with keys 1 and 33. Negative keys go through the same mask: -1 gives -13, which
// masks to 3. With one slot the mask is 0 and every key lands in bucket 0.
TEST(IntIntHashTable, BucketIsTheWrappedProductMasked) {
    const BucketCase cases[] = {
        {16, 1, 13},  {16, 2, 10},  {16, 3, 7},   {16, 0, 0},          {16, 16, 0},           {16, -1, 3},
        {256, 1, 93}, {16, 17, 13}, {16, 33, 13}, {16, 2147483647, 3}, {16, -2147483647, 13}, {1, 12345, 0},
    };
    for (const auto& c : cases) {
        IntIntHashTable t(c.slots);
        EXPECT_EQ(t._hashCode(c.key), c.bucket) << "key " << c.key << " in " << c.slots;
    }
    // Keys 0 .. slot count - 1 fall into distinct buckets.
    IntIntHashTable t(64);
    // Sixty-four marks from 64 keys mean that no two keys shared a bucket, as a shared one would
    // leave another entry false.
    std::vector<bool> seen(64);
    for (int k = 0; k < 64; ++k) seen[t._hashCode(k)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64);
}

// set returns true only when the key was new, yet it stores the pair either way. get, clr, extract
// and remap then work on the oldest pair of the key, so clearing key 5 once uncovers the value 2.
TEST(IntIntHashTable, SetNeverReplacesAndFirstPairIsOldest) {
    IntIntHashTable t(16);
    EXPECT_TRUE(t.set(5, 1));
    EXPECT_FALSE(t.set(5, 2));
    EXPECT_EQ(t.count(5), 2);
    EXPECT_EQ(t.get(5), 1);
    // The nines are markers: getAll overwrites the first two entries and returns 2, and the
    // surviving 9 shows that it neither shortens nor clears a longer vector.
    std::vector<int> out{9, 9, 9};
    EXPECT_EQ(t.getAll(5, out), 2);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 9}));
    EXPECT_TRUE(t.clr(5));
    EXPECT_EQ(t.get(5), 2);
    EXPECT_EQ(t.get(99), ABSENT);
    EXPECT_EQ(t.extract(99), ABSENT);
    EXPECT_EQ(t.size(), 1);
    EXPECT_EQ(t.extract(5), 2);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(t.clr(5));
    EXPECT_FALSE(t.remap(5, 3));
    EXPECT_TRUE(t.setIfAbsent(5, 7));
    EXPECT_FALSE(t.setIfAbsent(5, 8));
    EXPECT_TRUE(t.remap(5, 9));
    EXPECT_EQ(t.get(5), 9);
}

TEST(IntIntHashTable, FreedPairsAreReusedLastFreedFirst) {
    IntIntHashTable t(16);
    for (int k = 0; k < 6; ++k) t.set(k, 100 + k);
    t.clr(3);
    t.clr(1);
    t.set(10, 110);
    t.set(11, 111);
    // Pair order: pair 1 now holds key 10, pair 3 key 11.
    EXPECT_EQ(t.toKeyArray(), (std::vector<int>{0, 10, 2, 11, 4, 5}));
    EXPECT_EQ(t.toArray(), (std::vector<int>{100, 110, 102, 111, 104, 105}));
}

TEST(IntIntHashTable, GrowsWhenFullAndHalvesAtAQuarterInBucketOrder) {
    IntIntHashTable t(16);
    for (int k = 0; k < 16; ++k) t.set(k, k);
    EXPECT_EQ(t.getCapacity(), 16);
    // Sixteen pairs fill the table exactly, and only the seventeenth makes it grow. Growth doubles
    // the pair array but leaves the slot count alone, so chains get longer and bucket numbers stay
    // as they were.
    t.set(16, 16);
    EXPECT_EQ(t.getCapacity(), 32);
    EXPECT_EQ(t.getSlotCount(), 16);
    EXPECT_EQ(t.toKeyArray().back(), 16);  // pair 16
    // Remove down to 8 pairs: the table halves and repacks in bucket order.
    for (int k = 0; k < 9; ++k) t.clr(k);
    // Nine of the 17 pairs are gone, and the remaining 8 are a quarter of 32, which is the point
    // where the halving happens.
    EXPECT_EQ(t.size(), 8);
    EXPECT_EQ(t.getCapacity(), 16);
    std::vector<int> keys = t.toKeyArray();
    ASSERT_EQ(keys.size(), 8u);
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LE(t._hashCode(keys[i - 1]), t._hashCode(keys[i])) << "not in bucket order";
    // Bucket = key * 13 mod 16: 16 in 0, 10 in 2, 15 in 3, 9 in 5, 14 in 6, 13 in 9, 12 in 12, 11 in 15.
    EXPECT_EQ(keys, (std::vector<int>{16, 10, 15, 9, 14, 13, 12, 11}));
    // The next pair taken is the first after the moved ones.
    t.set(40, 1);
    EXPECT_EQ(t.toKeyArray()[8], 40);
    // No shrink below the initial capacity.
    for (int k : t.toKeyArray()) t.clr(k);
    EXPECT_EQ(t.getCapacity(), 16);
}

TEST(IntIntHashTable, GetFrontMovesTheFirstPairToTheHeadKeepingKeyOrder) {
    IntIntHashTable t(16);
    t.set(1, 10);
    t.set(17, 20);
    t.set(17, 21);
    t.set(33, 30);
    // Keys 1, 17, 17 and 33 all fall into bucket 13, so one chain holds four pairs; each pair
    // after the head counts as a collision, which gives 3.
    const int collisions = t.getCollisionCount();
    EXPECT_EQ(collisions, 3);
    EXPECT_EQ(t.getFront(17), 20);
    // Moving a pair to the head only relinks the chain, so the count stays. The pair 20 must still
    // come before 21, or get(17) would start to return the younger value.
    EXPECT_EQ(t.getCollisionCount(), collisions);
    EXPECT_EQ(t.get(17), 20);
    EXPECT_EQ(t.__getData(t.__getHash(13)), 17);  // the head of bucket 13
    std::vector<int> out;
    EXPECT_EQ(t.getAll(17, out), 2);
    EXPECT_EQ(out, (std::vector<int>{20, 21}));
    EXPECT_EQ(t.getFront(99), ABSENT);
    // Removing the head makes the next pair the head.
    IntIntHashTable u(16);
    u.set(1, 1);
    u.set(17, 2);
    u.clr(1);
    EXPECT_EQ(u.__getData(u.__getHash(13)), 17);
}

TEST(IntIntHashTable, RemoveTakesThePairHoldingTheValue) {
    IntIntHashTable t(16);
    t.set(7, 1);
    t.set(7, 2);
    t.set(8, 2);
    EXPECT_TRUE(t.remove(2));
    EXPECT_EQ(t.size(), 1);
    EXPECT_EQ(t.get(7), 1);
    EXPECT_FALSE(t.hasKey(8));
    EXPECT_FALSE(t.remove(2));
    // The marker for a missing value must not match unused pairs, hence false from both has and
    // remove.
    EXPECT_FALSE(t.has(ABSENT));
    EXPECT_FALSE(t.remove(ABSENT));
    EXPECT_TRUE(t.removePair(7, 1));
    EXPECT_FALSE(t.removePair(7, 1));
    EXPECT_TRUE(t.isEmpty());
}

TEST(IntIntHashTable, RehashKeepsPairOrderAndResetsTheSizeLevel) {
    IntIntHashTable t(16);
    for (int k = 0; k < 20; ++k) t.set(k * 3, k);
    const auto before = t.toArray();
    t.rehash(16);
    EXPECT_EQ(t.toArray(), before);
    t.rehash(64);
    EXPECT_EQ(t.getSlotCount(), 64);
    EXPECT_EQ(t.toArray(), before);
    // rehash changes the number of slots only: the pair array keeps the 32 it had grown to for 20
    // pairs, whatever the slot count.
    EXPECT_EQ(t.getCapacity(), 32);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t.get(k * 3), k);
    // The size level is 0 now: removing down to a quarter no longer halves.
    for (int k = 0; k < 12; ++k) t.clr(k * 3);
    EXPECT_EQ(t.getCapacity(), 32);
}

TEST(IntIntHashTable, ClearKeepsOrPurgesTheGrownCapacity) {
    IntIntHashTable t(4);
    // Without an explicit capacity the table starts with as many pairs as slots, so 16 pairs take
    // it from 4 through 8 to 16.
    for (int k = 0; k < 16; ++k) t.set(k, k);
    EXPECT_EQ(t.getCapacity(), 16);
    t.clear();
    EXPECT_EQ(t.getCapacity(), 16);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.get(3), ABSENT);
    for (int k = 0; k < 16; ++k) t.set(k, k);
    t.clear(true);
    EXPECT_EQ(t.getCapacity(), 4);
    t.set(9, 9);
    EXPECT_EQ(t.get(9), 9);
}

TEST(IntIntHashTable, IteratorsWalkPairOrderWithoutMovingOnHasNext) {
    IntIntHashTable t(16);
    t.set(3, 30);
    t.set(1, 10);
    t.set(3, 31);
    auto it = t.iterator();
    EXPECT_TRUE(it->hasNext());
    EXPECT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), 30);
    EXPECT_EQ(walk(t.keys()), (std::vector<int>{3, 1, 3}));
    EXPECT_EQ(walk(t.iterator()), (std::vector<int>{30, 10, 31}));
    EXPECT_THROW(it->remove(), zentrel::DsError);

    t.reuseIterator = true;
    auto a = t.iterator();
    a->next();
    // With reuseIterator set, a second call hands back the same object wound back to the start,
    // which also restarts the walk that a was on. Nested walks over one table therefore need the
    // flag off.
    auto b = t.iterator();
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(walk(std::move(b)), (std::vector<int>{30, 10, 31}));
    // Both temporaries live until the end of the expression, so different addresses prove
    // different objects: keys() does not share its iterator even with the flag set.
    EXPECT_NE(t.keys().get(), t.keys().get());
}

TEST(IntIntHashTable, AWalkGoesOnOverTheOldArrayAfterGrowth) {
    IntIntHashTable t(2);
    t.set(1, 1);
    t.set(2, 2);
    auto it = t.iterator();
    EXPECT_EQ(it->next(), 1);
    t.set(3, 3);  // grows: the walk keeps the old pair array
    t.clr(2);     // changes only the new array: the old walk still sees 2, and never 3
    std::vector<int> rest;
    while (it->hasNext()) rest.push_back(it->next());
    EXPECT_EQ(rest, (std::vector<int>{2}));
}

TEST(IntIntHashTable, CloneIsAnIndependentFixedSizeCopy) {
    IntIntHashTable t(16);
    t.set(1, 10);
    t.reuseIterator = true;
    auto c = t.clone();
    EXPECT_NE(c->key, t.key);
    EXPECT_FALSE(c->reuseIterator);
    EXPECT_EQ(c->get(1), 10);
    c->set(2, 20);
    EXPECT_FALSE(t.hasKey(2));
    // A clone that may not grow still takes a value when full rather than overrun its arrays.
    for (int k = 3; k < 40; ++k) c->set(k, k);
    // Keys 1 to 39 are one pair each, well past the 16 pairs the source table had room for.
    EXPECT_EQ(c->size(), 39);
    EXPECT_EQ(c->get(39), 39);
}

// Randomised comparison against the plain model: pair order, lookups, counts and capacity after
// every operation.
TEST(IntIntHashTable, MatchesTheReferenceModel) {
    // Each seed gives a fixed run, so a failure can be repeated from the seed and step in its
    // trace.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 rng(seed);
        IntIntHashTable t(8, 4);
        dsmodel::Index m(8, 4);
        // A key or value walk of its own runs alongside, one pair per operation, across every change.
        std::optional<zentrel::ItrRef<int>> walk1;
        std::optional<dsmodel::IndexWalk> model1;
        bool walksKeys = false;
        // Gives 0 to n - 1; n must be positive, as 0 would divide by zero. The raw generator with
        // a modulo yields the same sequence on every standard library, which the standard
        // distributions do not promise. Adding or dropping a call shifts all later choices of the
        // run.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 4000; ++step) {
            // Only 40 keys, -10 to 29, and 12 values, so duplicate keys, shared values and hits on
            // present keys are common.
            int key = pick(40) - 10;
            const int val = pick(12);
            // Growing and draining phases alternate, so that tables halve often.
            const bool draining = (step / 150) % 2 == 1;
            // In a draining phase three steps in four become clr; the rest, like every growing
            // step, draw from the full range.
            int op = draining && pick(4) != 0 ? 50 : pick(100);
            if (op >= 95 && pick(8) != 0) op = 0;  // rehash and clear reset the size level: keep them rare
            if (op == 50 && draining && m.size > 0) {  // drain by keys that are present
                const auto present = m.keysInPairOrder();
                key = present[pick(static_cast<int>(present.size()))];
            }
            std::string what;
            if (op < 40) {
                what = "set";
                ASSERT_EQ(t.set(key, val), m.set(key, val));
            } else if (op < 60) {
                what = "clr";
                const int p = m.firstPair(key);
                if (p >= 0) m.removePairId(p);
                ASSERT_EQ(t.clr(key), p >= 0);
            } else if (op < 68) {
                what = "remove";
                // Keys are noted before anything is removed, one entry per matching pair, because
                // a removal may halve the table and renumber its pairs. A key that holds the value
                // twice is noted twice and so loses both pairs.
                std::vector<int> noted;
                for (auto& pr : m.pairs())
                    if (pr.second == val) noted.push_back(pr.first);
                for (int k : noted)
                    for (int p : m.chainOf(k))
                        if (m.pairs()[p].first == k && m.pairs()[p].second == val) {
                            m.removePairId(p);
                            // One noted entry takes one pair, the first match in chain order;
                            // stopping here also avoids walking on along a chain that has just
                            // changed.
                            break;
                        }
                ASSERT_EQ(t.remove(val), !noted.empty());
            } else if (op < 78) {
                what = "getFront";
                ASSERT_EQ(t.getFront(key), m.getFront(key));
            } else if (op < 86) {
                what = "setIfAbsent";
                const bool absent = m.firstPair(key) < 0;
                if (absent) m.set(key, val);
                ASSERT_EQ(t.setIfAbsent(key, val), absent);
            } else if (op < 91) {
                what = "extract";
                const int p = m.firstPair(key);
                // The value must be read before removePairId, after which p no longer names this
                // pair.
                const int expected = p < 0 ? ABSENT : m.pairs()[p].second;
                if (p >= 0) m.removePairId(p);
                ASSERT_EQ(t.extract(key), expected);
            } else if (op < 95) {
                what = "burst";
                for (int i = 0; i < 12; ++i) {
                    const int k = pick(40) - 10;
                    t.set(k, i);
                    m.set(k, i);
                }
            } else if (op < 98) {
                what = "rehash";
                const int s = 1 << pick(6);
                t.rehash(s);
                m.rehash(s);
            } else {
                what = "clear";
                const bool purge = pick(2) == 1;
                t.clear(purge);
                m.clear(purge);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
            ASSERT_EQ(t.size(), m.size);
            ASSERT_EQ(t.getCapacity(), m.cap);
            ASSERT_EQ(t.toKeyArray(), m.keysInPairOrder());
            ASSERT_EQ(t.toArray(), m.valsInPairOrder());
            ASSERT_EQ(t.getCollisionCount(), m.collisions());
            // Follows each chain by its raw links: __getHash gives the offset of the head, the key
            // sits at j, the next offset at j + 2, and -1 ends the chain. This catches a wrong
            // order inside a bucket, which the arrays in pair order cannot show.
            for (int b = 0; b < m.slots; ++b) {
                std::vector<int> chain, expected;
                for (int j = t.__getHash(b); j != -1; j = t.__getData(j + 2)) chain.push_back(t.__getData(j));
                for (int q : m.chains[b]) expected.push_back(m.pairs()[q].first);
                ASSERT_EQ(chain, expected) << "chain of bucket " << b;
            }
            ASSERT_EQ(t.get(key), m.get(key));
            ASSERT_EQ(t.count(key), m.count(key));
            std::vector<int> out;
            t.getAll(key, out);
            ASSERT_EQ(out, m.all(key));
            // A new walk begins when the last one ran out, and now and then in mid-walk. It starts
            // after this step's operation, so table and model agree at that moment.
            if (!walk1 || pick(60) == 0) {
                walksKeys = pick(2) == 0;
                walk1.emplace(walksKeys ? t.keys() : t.iterator());
                model1.emplace(m);
            }
            const bool more = (*walk1)->hasNext();
            ASSERT_EQ(more, model1->hasNext()) << "running walk";
            if (more) {
                const auto pr = model1->next();
                ASSERT_EQ((*walk1)->next(), walksKeys ? pr.first : pr.second) << "running walk";
            } else {
                walk1.reset();
            }
        }
    }
}
