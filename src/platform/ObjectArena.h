#pragma once
// Memory for what a scene holds many of and walks every step or frame: actors, the animations
// they show, the display lists and drawings the renderer reads. On the general heap each such
// object lies on its own page among other small blocks, and a walk over a few thousand of them
// spends most of its time on address-translation misses. Here they are cut from large blocks,
// one after the other, which the system is asked to back with huge pages. Freed memory is kept
// for the next request of the same size; blocks are never given back (a scene's worth is reused
// by the next scene). Safe from any thread.
//
// Under AddressSanitizer it is the plain heap, so that a use after free is still caught.

#include <cstddef>
#include <memory>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define ZENTREL_ARENA_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTREL_ARENA_PLAIN_HEAP 1
#endif
#endif

namespace platform {

class ObjectArena {
public:
#ifdef ZENTREL_ARENA_PLAIN_HEAP
    static constexpr bool pooled = false;
#else
    static constexpr bool pooled = true;
#endif
    // At least `bytes`, aligned to a cache line; std::bad_alloc when the system has no memory.
    static void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    static void deallocate(void* p, std::size_t bytes) noexcept;
};

// The arena as an allocator for std::allocate_shared (object and control block in one piece).
template <class T>
struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() = default;
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectArena::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectArena::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ArenaAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared, in the arena.
template <class T, class... Args>
std::shared_ptr<T> makeInArena(Args&&... args) {
    return std::allocate_shared<T>(ArenaAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace platform
