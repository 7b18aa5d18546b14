#pragma once
// The free lists of the containers' flat arrays: for a free entry i, next[i] is the free entry
// taken after it, -1 at the end of the list.

#include <vector>

namespace zentrel {

// Links the entries from `from` to the end in increasing order; the last one ends the list.
inline void linkFreeList(std::vector<int>& next, int from) {
    const int n = static_cast<int>(next.size());
    for (int i = from; i < n - 1; ++i) next[i] = i + 1;
    if (n > 0) next[n - 1] = -1;
}

// Every bucket empty (-1) and every one of `capacity` entries free, taken from entry 0 up.
inline void resetBucketsAndFreeList(std::vector<int>& hash, int slotCount, std::vector<int>& next, int capacity) {
    hash.assign(slotCount, -1);
    next.assign(capacity, 0);
    linkFreeList(next, 0);
}

}  // namespace zentrel
