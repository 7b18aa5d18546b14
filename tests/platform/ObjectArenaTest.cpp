/*
 * Exercises the arena through both of its doors, raw blocks and shared objects, checking
 * lifetimes, alignment, reuse of freed memory and use from four threads at once. The shared-object
 * cases build a type that counts its living instances, so each can end by checking that the count
 * is back at zero. That count is static and carries over between those tests, so an object left
 * alive by one would upset the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/ObjectArena.h"

using platform::makeInArena;
using platform::ObjectArena;

namespace {

// Counts its lives, and hands out shared pointers to itself as actors do.
struct Counted : std::enable_shared_from_this<Counted> {
    // Atomic because the thread test constructs and destroys objects from four threads at once.
    static inline std::atomic<int> alive = 0;
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    char payload[500] = {};
};

uintptr_t address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

}  // namespace

TEST(ObjectArena, ObjectsLiveAndDieAsWithMakeShared) {
    {
        std::shared_ptr<Counted> a = makeInArena<Counted>(7);
        std::weak_ptr<Counted> watch = a;
        EXPECT_EQ(a->value, 7);
        EXPECT_EQ(Counted::alive, 1);
        // The object knows its owner, as enable_shared_from_this needs.
        EXPECT_EQ(a->shared_from_this(), a);
        std::shared_ptr<Counted> b = a;
        a.reset();
        EXPECT_EQ(Counted::alive, 1);
        b.reset();
        EXPECT_TRUE(watch.expired());
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(ObjectArena, BlocksAreCacheLineAlignedAndDistinct) {
    std::vector<std::pair<void*, size_t>> taken;
    for (size_t bytes : {1, 63, 64, 65, 700, 3000, 3000, 300000}) {
        void* p = ObjectArena::allocate(bytes);
        EXPECT_EQ(address(p) % 64, 0u) << bytes;
        std::memset(p, 0xAB, bytes);  // all of it is ours (the sanitizer run checks the bounds)
        taken.push_back({p, bytes});
    }
    std::set<void*> distinct;
    // All blocks are still held here, so equal addresses would mean that one block was handed out
    // twice.
    for (auto [p, bytes] : taken) distinct.insert(p);
    EXPECT_EQ(distinct.size(), taken.size());
    for (auto [p, bytes] : taken) ObjectArena::deallocate(p, bytes);
}

// A scene's objects freed and the next scene's made: the same memory serves again, so switching
// scenes does not grow the process.
TEST(ObjectArena, FreedMemoryServesTheNextObjectsOfThatSize) {
    if (!ObjectArena::pooled) GTEST_SKIP() << "the plain heap under the address sanitizer";
    std::set<uintptr_t> first;
    std::vector<std::shared_ptr<Counted>> scene;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) scene.push_back(makeInArena<Counted>(i));
        // The 200 objects of a round are all alive at once; later rounds may get the same
        // addresses in another order, so membership is checked and not position.
        for (const auto& c : scene) {
            if (round == 0)
                first.insert(address(c.get()));
            else
                EXPECT_TRUE(first.count(address(c.get()))) << "round " << round;
        }
        scene.clear();
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(ObjectArena, ThreadsMakeAndDropObjectsTogether) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            std::vector<std::shared_ptr<Counted>> mine;
            for (int i = 0; i < 2000; ++i) {
                mine.push_back(makeInArena<Counted>(t * 10000 + i));
                // The oldest object goes on every third step, so frees mix with allocations: 667
                // of the 2000 are dropped here, and the other 1333 when the thread's function
                // ends.
                if (i % 3 == 0) mine.erase(mine.begin());
            }
            for (size_t i = 0; i < mine.size(); ++i) EXPECT_GE(mine[i]->value, t * 10000);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(Counted::alive, 0);
}
