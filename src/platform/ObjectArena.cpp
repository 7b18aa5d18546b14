#include "platform/ObjectArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kLine = 64;

#ifndef ZENTREL_ARENA_PLAIN_HEAP
constexpr std::size_t kBlock = std::size_t{2} << 20;  // one huge page
// Larger objects are rare and gain nothing from sharing a block.
constexpr std::size_t kLargest = kBlock / 8;

std::size_t rounded(std::size_t bytes) {
    return (bytes + kLine - 1) / kLine * kLine;
}

struct Arena {
    std::mutex lock;
    std::vector<std::vector<void*>> freed =
        std::vector<std::vector<void*>>(kLargest / kLine + 1);  // by size in lines
    char* next = nullptr;
    char* end = nullptr;
};

// A block of fresh pages from the system, aligned to its size so that it can be one huge page:
// memory the heap has already touched would stay in small pages.
char* newBlock() {
    const std::size_t span = 2 * kBlock;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(raw);
    char* block =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kBlock - 1) & ~(kBlock - 1));
    if (block > start) munmap(start, static_cast<std::size_t>(block - start));
    if (char* after = block + kBlock; after < start + span)
        munmap(after, static_cast<std::size_t>(start + span - after));
#ifdef MADV_HUGEPAGE
    madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: without huge pages it is still one run
#endif
    return block;
}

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
    if (std::vector<void*>& list = a.freed[size / kLine]; !list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    if (static_cast<std::size_t>(a.end - a.next) < size) {
        a.next = newBlock();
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
        a.freed[size / kLine].push_back(p);
    } catch (...) {
        // No room to note it: the memory stays unused, which is all that is lost.
    }
#endif
}

}  // namespace platform
