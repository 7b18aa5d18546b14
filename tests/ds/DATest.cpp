/*
 * Tests the growable array DA as a stack, queue, list and sorted sequence, along with its
 * iterator. Much rests on the difference between its size and its storage: getArray shows every
 * slot, toArray the elements in use, and several calls change one without the other. Searching and
 * sorting take a comparator or, without one, the element's own compare method. Expected contents
 * are written out by hand or taken from the standard sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ds/DA.h"

using zentrel::DA;

namespace {

std::vector<std::string> items(DA<std::string>& a) {
    return a.toArray();
}

// Returns the same array, so a test can fill it and call a method on it in one expression.
DA<std::string>& fill(DA<std::string>& a, std::initializer_list<const char*> xs) {
    for (const char* x : xs) a.pushBack(x);
    return a;
}

// Has its own compare method, so DA can sort and search it without a comparator, which it cannot
// do with plain ints.
struct Rank {
    int v = 0;
    int compare(const Rank& o) const { return v - o.v; }
    bool operator==(const Rank& o) const { return v == o.v; }
};

}  // namespace

TEST(DA, ConstructionReservesWithoutSize) {
    DA<int> a;
    EXPECT_EQ(a.size(), 0);
    EXPECT_TRUE(a.getArray().empty());
    // The argument sets the number of slots, not the size. Every array also gets a key of its own.
    DA<int> b(5);
    EXPECT_EQ(b.size(), 0);
    EXPECT_EQ(b.getArray().size(), 5u);
    EXPECT_NE(a.key, b.key);
}

TEST(DA, StackAndQueueEnds) {
    DA<std::string> a;
    fill(a, {"a", "b", "c"});
    EXPECT_EQ(a.front(), "a");
    EXPECT_EQ(a.back(), "c");
    EXPECT_EQ(a.popFront(), "a");
    EXPECT_EQ(items(a), (std::vector<std::string>{"b", "c"}));
    a.pushFront("z");
    EXPECT_EQ(items(a), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_EQ(a.popBack(), "c");
    EXPECT_EQ(a.getArray()[2], "c");  // the slot keeps the value
    // Neighbours wrap around: after the last element comes the first, and before the first comes
    // the last.
    EXPECT_EQ(a.getNext(1), "z");
    EXPECT_EQ(a.getPrev(0), "b");
    DA<std::string> s;
    // The last element moves into the gap, which avoids shifting the rest but gives up their
    // order.
    fill(s, {"a", "b", "c"}).swapPop(0);
    EXPECT_EQ(items(s), (std::vector<std::string>{"c", "b"}));
    DA<std::string> empty;
    // Popping an empty array gives the default value and must leave the size at 0, not take it to
    // -1.
    EXPECT_EQ(empty.popBack(), "");
    EXPECT_EQ(empty.size(), 0);
}

TEST(DA, SetPastTheEndGrowsTheSizeToCoverIt) {
    DA<std::string> a;
    // The skipped slots 0 to 4 become elements holding the default value.
    a.set(5, "x");
    EXPECT_EQ(a.size(), 6);
    EXPECT_EQ(a.get(5), "x");
    EXPECT_EQ(a.get(0), "");
    a.set(2, "y");
    EXPECT_EQ(a.size(), 6);
    // Index 7 is past the end, so the size grows to 8 before the exchange. The empty text from
    // slot 1 ends up last.
    a.swp(1, 7);
    EXPECT_EQ(a.size(), 8);
    EXPECT_EQ(a.back(), "");
}

TEST(DA, InsertRemoveAndRanges) {
    DA<std::string> a;
    fill(a, {"a", "b", "d"}).insertAt(2, "c");
    EXPECT_EQ(items(a), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(a.removeAt(1), "b");
    EXPECT_EQ(items(a), (std::vector<std::string>{"a", "c", "d"}));
    DA<std::string> r, out;
    fill(r, {"a", "b", "c", "d", "e"});
    // The removed elements are appended to out in their old order.
    r.removeRange(1, 2, &out);
    EXPECT_EQ(items(r), (std::vector<std::string>{"a", "d", "e"}));
    EXPECT_EQ(items(out), (std::vector<std::string>{"b", "c"}));
    DA<std::string> x;
    fill(x, {"x", "a", "x", "b"});
    // Removes both occurrences and reports whether there was one.
    EXPECT_TRUE(x.remove("x"));
    EXPECT_EQ(items(x), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(x.remove("x"));
}

TEST(DA, SearchForwardBackwardAndBinary) {
    DA<int> a;
    for (int v : {1, 3, 3, 7, 9}) a.pushBack(v);
    EXPECT_EQ(a.indexOf(3), 1);
    EXPECT_EQ(a.indexOf(3, 2), 2);
    // A start beyond the end finds nothing and is not an error.
    EXPECT_EQ(a.indexOf(3, 9), -1);
    EXPECT_EQ(a.lastIndexOf(3), 2);
    EXPECT_EQ(a.lastIndexOf(3, -4), 1);  // starts at size - 4
    // The start is 5 - 2 = 3, and the search runs downwards, so the 9 at index 4 is not seen.
    EXPECT_EQ(a.lastIndexOf(9, -2), -1);
    const DA<int>::Comparator cmp = [](const int& x, const int& y) { return x - y; };
    // With the binary flag a miss gives the complement of the insertion point: 8 belongs at index
    // 4, hence -5. Callers should test for a negative result, not for -1, which here means
    // insertion at 0.
    EXPECT_EQ(a.indexOf(7, 0, true, cmp), 3);
    EXPECT_EQ(a.indexOf(0, 0, true, cmp), -1);  // below every element: complement of 0
    EXPECT_EQ(a.indexOf(8, 0, true, cmp), -5);
    DA<Rank> r;
    for (int v : {2, 4, 6}) r.pushBack(Rank{v});
    EXPECT_EQ(r.indexOf(Rank{4}, 0, true), 1);
    EXPECT_EQ(r.indexOf(Rank{1}, 0, true), -1);
    EXPECT_EQ(r.indexOf(Rank{7}, 0, true), -4);
    EXPECT_THROW(a.indexOf(7, 0, true), zentrel::DsError);  // plain ints are not Comparable
}

TEST(DA, SortsAgreeWithTheStandardSort) {
    std::mt19937 rng(3);
    const DA<int>::Comparator asc = [](const int& x, const int& y) { return x - y; };
    for (bool insertion : {false, true}) {
        DA<int> a;
        std::vector<int> expected;
        for (int i = 0; i < 200; ++i) {
            const int v = static_cast<int>(rng() % 50);
            a.pushBack(v);
            expected.push_back(v);
        }
        std::sort(expected.begin(), expected.end());
        a.sort(asc, insertion);
        EXPECT_EQ(a.toArray(), expected);
    }
    DA<int> part;
    for (int v : {9, 8, 5, 4, 3}) part.pushBack(v);
    // Sorts from index 2 to the end; 9 and 8 stay in front although they are larger.
    part.sort(asc, false, 2);
    EXPECT_EQ(part.toArray(), (std::vector<int>{9, 8, 3, 4, 5}));
    DA<Rank> r;
    for (int v : {5, 1, 3}) r.pushBack(Rank{v});
    // A null comparator falls back on Rank::compare.
    r.sort(nullptr, true);
    EXPECT_EQ(r.get(0).v, 1);
    EXPECT_EQ(r.get(2).v, 5);
    DA<int> one;
    one.pushBack(1);
    one.sort();  // a size of 1 is left alone, Comparable or not
}

TEST(DA, ShuffleCanMoveTwoElements) {
    DA<int> a;
    a.pushBack(1);
    a.pushBack(2);
    // A random number of 0 selects the first place, so the last element is exchanged with it.
    const std::vector<double> rval{0.0};
    a.shuffle(&rval);
    EXPECT_EQ(a.toArray(), (std::vector<int>{2, 1}));
}

TEST(DA, ReserveTrimPackAndClear) {
    DA<std::string> a;
    fill(a, {"a", "b", "c"});
    a.reserve(10);
    EXPECT_EQ(a.getArray().size(), 10u);
    a.reserve(1);  // below the size: nothing is lost
    EXPECT_EQ(a.size(), 3);
    // Lowers the size to 2 but leaves the third slot filled; pack is what cuts the storage down.
    a.trim(2);
    EXPECT_EQ(a.getArray()[2], "c");
    a.pack();
    EXPECT_EQ(a.getArray().size(), 2u);
    // A plain clear resets the size and keeps the old values in their slots, which holds on to
    // whatever they own. Passing true resets the slots too.
    a.clear();
    EXPECT_EQ(a.getArray()[0], "a");
    a.clear(true);
    EXPECT_EQ(a.getArray()[0], "");
}

TEST(DA, ConcatFillJoinReverseAndClone) {
    DA<std::string> a, b;
    fill(a, {"a", "b"});
    fill(b, {"c"});
    // Builds a new array and leaves both sources alone, while concat appends in place and returns
    // the array itself.
    auto copy = a.concatCopy(b);
    EXPECT_EQ(items(a), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items(*copy), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(&a.concat(b), &a);
    EXPECT_EQ(a.join(","), "a,b,c");
    a.reverse();
    EXPECT_EQ(a.join(""), "cba");
    // The count of 4 is above the present size of 3, so the array grows.
    a.fill("q", 4);
    EXPECT_EQ(a.join(""), "qqqq");
    auto c = a.clone();
    EXPECT_NE(c->key, a.key);
    EXPECT_EQ(items(*c), items(a));
    // The function makes each copied element, here by adding a mark to its text.
    auto d = a.clone(false, [](const std::string& s) { return s + "!"; });
    EXPECT_EQ(d->get(0), "q!");
    DA<int> e;
    EXPECT_EQ(e.join(","), "");
}

TEST(DA, IteratorRemoveEmptiesTheArrayVisitingEachOnce) {
    DA<int> a;
    for (int v : {1, 2, 3, 4}) a.pushBack(v);
    std::vector<int> seen;
    auto it = a.iterator();
    while (it->hasNext()) {
        seen.push_back(it->next());
        // Removing an element shifts the rest down, so the walk has to step back with it;
        // otherwise taking out 1 would skip 2.
        it->remove();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(a.isEmpty());
}

TEST(DA, IteratorsKeepTheArrayTheyTookUntilReset) {
    DA<int> a;
    // With this set, iterator() hands out one shared object and resets it instead of making a new
    // one.
    a.reuseIterator = true;
    for (int v : {1, 2}) a.pushBack(v);
    auto it = a.iterator();
    a.pushBack(3);  // appended after the walk began: not visited
    std::vector<int> seen;
    while (it->hasNext()) seen.push_back(it->next());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The reset takes the present size of 3. The earlier walk had taken 2, which is why it missed
    // the appended element.
    auto again = a.iterator();
    EXPECT_EQ(again.get(), it.get());
    a.free();
    // The handle outlives the array's shared iterator; the walk goes on over the storage it took,
    // which free() emptied.
    std::vector<int> after;
    while (again->hasNext()) after.push_back(again->next());
    EXPECT_EQ(after, (std::vector<int>{0, 0, 0}));
}

TEST(DA, ToStringListsIndexAndText) {
    DA<std::string> a;
    // An empty array gives the header alone, without the bracketed list.
    EXPECT_EQ(a.toString(), "{ DA size: 0 }");
    fill(a, {"x", "y"});
    EXPECT_EQ(a.toString(), "{ DA size: 2 }\n[\n     0 -> x\n     1 -> y\n]");
}
