/*
 * Exercises the array helpers: sizing and copying, overlapping moves, binary search, shuffling,
 * sorting and listing permutations. Results are compared with small hand-worked arrays or, for
 * sorting, with the standard library's answer on random data. Shuffling is made predictable by
 * passing in the random numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "ds/ArrayUtil.h"

using zentrel::ArrayUtil;

TEST(ArrayUtil, AllocShrinkCopyFill) {
    EXPECT_EQ(ArrayUtil::alloc<int>(3), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(ArrayUtil::alloc<int>(0).empty());
    // A negative length counts as zero instead of becoming a huge unsigned size.
    EXPECT_TRUE(ArrayUtil::alloc<int>(-2).empty());
    std::vector<int> a{1, 2, 3, 4};
    EXPECT_EQ(ArrayUtil::shrink(a, 2), (std::vector<int>{1, 2}));
    std::vector<int> src{1, 2, 3, 4, 5}, dst{9};
    // Copies from index 2 to the end and grows the one-element target to fit.
    EXPECT_EQ(ArrayUtil::copy(src, dst, 2), (std::vector<int>{3, 4, 5}));
    std::vector<int> dst2{9, 9, 9, 9};
    // The upper bound is excluded, so 1 to 3 copies two elements. A target that is already longer
    // keeps its tail.
    EXPECT_EQ(ArrayUtil::copy(src, dst2, 1, 3), (std::vector<int>{2, 3, 9, 9}));
    std::vector<int> f(2);
    // The count exceeds the present length of 2, so the array grows to 4.
    ArrayUtil::fill(f, 7, 4);
    EXPECT_EQ(f, (std::vector<int>{7, 7, 7, 7}));
    int made = 0;
    std::vector<int> g(3);
    // The factory runs once for each slot, in index order.
    ArrayUtil::assign(g, [&] { return ++made; });
    EXPECT_EQ(g, (std::vector<int>{1, 2, 3}));
}

TEST(ArrayUtil, MemmoveHandlesOverlapBothWays) {
    std::vector<int> up{1, 2, 3, 4, 5};
    // Arguments are target, source and count. The target lies above the source, so copying must
    // run from the back; from the front, the first 1 would spread and give 1, 1, 1, 1, 5.
    ArrayUtil::memmove(up, 1, 0, 3);
    EXPECT_EQ(up, (std::vector<int>{1, 1, 2, 3, 5}));
    std::vector<int> down{1, 2, 3, 4, 5};
    // Here the target lies below, and copying from the back would spread the 4 instead.
    ArrayUtil::memmove(down, 0, 1, 3);
    EXPECT_EQ(down, (std::vector<int>{2, 3, 4, 4, 5}));
}

struct SearchCase {
    std::vector<int> a;
    int x;
    int expected;
};

TEST(ArrayUtil, BinarySearchFindsTheLowestIndexOrTheInsertionPoint) {
    // A miss returns the complement of the insertion point: 4 belongs at index 2 of {1, 3, 5},
    // giving -3. Complementing keeps an insertion at 0 distinct from a hit at 0, since it becomes
    // -1. Among equal values the first one is found.
    const SearchCase cases[] = {
        {{1, 3, 5}, 3, 1}, {{1, 3, 5}, 4, -3},      {{1, 3, 5}, 0, -1}, {{1, 3, 5}, 9, -4},
        {{2, 2, 2}, 2, 0}, {{1, 2, 2, 2, 3}, 2, 1}, {{}, 1, -1},
    };
    for (const auto& c : cases) {
        // The upper index is included, so an empty array is searched from 0 to -1.
        EXPECT_EQ(ArrayUtil::bsearchInt(c.a, c.x, 0, static_cast<int>(c.a.size()) - 1), c.expected);
    }
    EXPECT_EQ(ArrayUtil::bsearchFloat({0.5, 1.5, 2.5}, 2.5, 0, 2), 2);
    EXPECT_EQ(ArrayUtil::bsearchFloat({0.5, 1.5, 2.5}, 1.0, 0, 2), -2);
    // A sub-range: searching [3, 5] inside a longer array.
    EXPECT_EQ(ArrayUtil::bsearchInt({9, 9, 1, 3, 5, 0}, 5, 2, 4), 4);
}

TEST(ArrayUtil, ShuffleReachesEveryPermutationEvenly) {
    // With three elements the two random numbers choose among 3 and then 2 places: every
    // permutation must come out exactly once over this grid.
    std::set<std::vector<int>> seen;
    // Times 3, these numbers pick places 0, 1 and 2; the second number, times 2, picks 0 or 1.
    for (double r1 : {0.0, 0.4, 0.7})
        for (double r2 : {0.0, 0.6}) {
            std::vector<int> a{1, 2, 3};
            const std::vector<double> rval{r1, r2};
            ArrayUtil::shuffle(a, &rval);
            seen.insert(a);
        }
    EXPECT_EQ(seen.size(), 6u);
    // Two elements can be exchanged.
    std::vector<int> two{1, 2};
    const std::vector<double> low{0.0};
    ArrayUtil::shuffle(two, &low);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    // Without rval it is still a permutation.
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[i] = i;
    ArrayUtil::shuffle(many);
    // Sorting back to 0 through 49 shows that nothing was lost or doubled.
    std::sort(many.begin(), many.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(many[i], i);
    std::vector<int> none;
    ArrayUtil::shuffle(none);
}

TEST(ArrayUtil, SortsAgreeWithTheStandardSort) {
    const ArrayUtil::FloatComparator asc = [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); };
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 3, 10, 100, 257}) {
        for (bool insertion : {false, true}) {
            std::vector<double> a(n);
            // Twenty possible values give plenty of duplicates in the longer arrays.
            for (auto& x : a) x = static_cast<double>(rng() % 20);
            std::vector<double> expected = a;
            std::sort(expected.begin(), expected.end());
            ArrayUtil::sortRange(a, asc, insertion, 0, n);
            EXPECT_EQ(a, expected) << "n " << n << (insertion ? " insertion" : " quick");
        }
    }
    // A range in the middle only.
    std::vector<double> part{9, 5, 4, 3, 0};
    // The last two arguments are start and count: 5, 4, 3 are sorted and both ends stay.
    ArrayUtil::sortRange(part, asc, false, 1, 3);
    EXPECT_EQ(part, (std::vector<double>{9, 3, 4, 5, 0}));
    std::vector<double> one{4};
    // The start lies past the only element, so nothing is touched.
    ArrayUtil::sortRange(one, asc, false, 3, 10);
    EXPECT_EQ(one, (std::vector<double>{4}));
}

TEST(ArrayUtil, QuickPermListsEveryPermutationByExchanges) {
    const auto perms = ArrayUtil::quickPerm(4);
    EXPECT_EQ(perms.size(), 24u);
    EXPECT_EQ(perms[0], (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(std::set<std::vector<int>>(perms.begin(), perms.end()).size(), 24u);
    // Neighbouring permutations must differ in exactly two places, which means a single exchange
    // leads from one to the next.
    for (size_t i = 1; i < perms.size(); ++i) {
        int diff = 0;
        for (int j = 0; j < 4; ++j) diff += perms[i][j] != perms[i - 1][j];
        EXPECT_EQ(diff, 2);
    }
    EXPECT_EQ(ArrayUtil::quickPerm(1), (std::vector<std::vector<int>>{{1}}));
    // Zero elements have one permutation, the empty one.
    EXPECT_EQ(ArrayUtil::quickPerm(0), (std::vector<std::vector<int>>{{}}));
}

TEST(ArrayUtil, EqualsAndSplit) {
    EXPECT_TRUE(ArrayUtil::equals(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    EXPECT_FALSE(ArrayUtil::equals(std::vector<int>{1, 2}, std::vector<int>{1}));
    EXPECT_FALSE(ArrayUtil::equals(std::vector<int>{1, 2}, std::vector<int>{1, 3}));
    // Chunks hold 2 elements, and the last takes what remains.
    const auto chunks = ArrayUtil::split(std::vector<int>{1, 2, 3, 4, 5}, 5, 2);
    EXPECT_EQ(chunks, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
}
