#include "ds/ObjectArena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace zentrel {

namespace {

constexpr std::size_t kBlock = std::size_t{2} << 20;  // one huge page
constexpr std::size_t kLine = 64;
// Larger objects are rare and gain nothing from sharing a block.
constexpr std::size_t kLargest = kBlock / 8;

std::size_t rounded(std::size_t bytes) {
    return (bytes + kLine - 1) / kLine * kLine;
}

#ifndef ZENTREL_ARENA_PLAIN_HEAP
struct Arena {
    std::mutex lock;
    std::unordered_map<std::size_t, std::vector<void*>> freed;  // by rounded size
    char* next = nullptr;
    char* end = nullptr;
};

// Never destroyed: objects may still be freed while the process's statics go.
Arena& arena() {
    static Arena* a = new Arena;
    return *a;
}
#endif

}  // namespace

void* ObjectArena::allocate(std::size_t bytes) {
#ifdef ZENTREL_ARENA_PLAIN_HEAP
    return ::operator new(bytes, std::align_val_t{kLine});
#else
    const std::size_t size = rounded(bytes == 0 ? 1 : bytes);
    if (size > kLargest) return ::operator new(bytes, std::align_val_t{kLine});
    Arena& a = arena();
    std::lock_guard guard(a.lock);
    if (auto found = a.freed.find(size); found != a.freed.end() && !found->second.empty()) {
        void* p = found->second.back();
        found->second.pop_back();
        return p;
    }
    if (static_cast<std::size_t>(a.end - a.next) < size) {
        void* block = std::aligned_alloc(kBlock, kBlock);
        if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: without huge pages it is still one run
#endif
        a.next = static_cast<char*>(block);
        a.end = a.next + kBlock;
    }
    void* p = a.next;
    a.next += size;
    return p;
#endif
}

void ObjectArena::deallocate(void* p, std::size_t bytes) noexcept {
    if (!p) return;
#ifdef ZENTREL_ARENA_PLAIN_HEAP
    ::operator delete(p, std::align_val_t{kLine});
#else
    const std::size_t size = rounded(bytes == 0 ? 1 : bytes);
    if (size > kLargest) {
        ::operator delete(p, std::align_val_t{kLine});
        return;
    }
    Arena& a = arena();
    std::lock_guard guard(a.lock);
    try {
        a.freed[size].push_back(p);
    } catch (...) {
        // No room to note it: the memory stays unused, which is all that is lost.
    }
#endif
}

}  // namespace zentrel
