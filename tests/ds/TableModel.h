#pragma once
// Reference models of the integer index and the object table, written plainly (chains as lists,
// free lists as stacks) to check the flat-array tables against in randomised runs.

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace dsmodel {

constexpr int ABSENT = -2147483647;

inline int bucketOf(int key, int slots) {
    const uint64_t product =
        (static_cast<uint64_t>(static_cast<uint32_t>(key)) * 73856093ull) % 4294967296ull;
    return static_cast<int>(product % static_cast<uint64_t>(slots));
}

// Free ids as a stack whose top (back) is taken next: lo is taken first.
inline std::vector<int> freeRange(int lo, int hi) {
    std::vector<int> s;
    for (int i = hi - 1; i >= lo; --i) s.push_back(i);
    return s;
}

struct Index {
    int slots, cap, sizeLevel = 0, size = 0;
    bool resizable;
    std::vector<std::list<int>> chains;
    std::vector<std::pair<int, int>> pairs;  // key, value (ABSENT when free)
    std::vector<int> freeIds;

    Index(int slots, int cap, bool resizable = true)
        : slots(slots),
          cap(cap),
          resizable(resizable),
          chains(slots),
          pairs(cap, {0, ABSENT}),
          freeIds(freeRange(0, cap)) {}

    std::list<int>& chainOf(int k) { return chains[bucketOf(k, slots)]; }

    void grow() {
        pairs.resize(2 * cap, {0, ABSENT});
        freeIds = freeRange(cap, 2 * cap);
        cap *= 2;
        ++sizeLevel;
    }
    bool set(int k, int v) {
        auto& c = chainOf(k);
        const bool had = std::any_of(c.begin(), c.end(), [&](int p) { return pairs[p].first == k; });
        if (size == cap) grow();
        const int p = freeIds.back();
        freeIds.pop_back();
        pairs[p] = {k, v};
        c.push_back(p);
        ++size;
        return !had;
    }
    int firstPair(int k) {
        for (int p : chainOf(k))
            if (pairs[p].first == k) return p;
        return -1;
    }
    int get(int k) {
        const int p = firstPair(k);
        return p < 0 ? ABSENT : pairs[p].second;
    }
    int count(int k) {
        int n = 0;
        for (int p : chainOf(k)) n += pairs[p].first == k;
        return n;
    }
    std::vector<int> all(int k) {
        std::vector<int> out;
        for (int p : chainOf(k))
            if (pairs[p].first == k) out.push_back(pairs[p].second);
        return out;
    }
    int getFront(int k) {
        auto& c = chainOf(k);
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (pairs[*it].first != k) continue;
            const int p = *it;
            c.erase(it);
            c.push_front(p);
            return pairs[p].second;
        }
        return ABSENT;
    }
    void removePairId(int p) {
        chainOf(pairs[p].first).remove(p);
        pairs[p].second = ABSENT;
        freeIds.push_back(p);
        --size;
        if (sizeLevel > 0 && size == cap / 4 && resizable) shrink();
    }
    void shrink() {
        --sizeLevel;
        const int n = cap / 2;
        std::vector<std::pair<int, int>> fresh(n, {0, ABSENT});
        int k = 0;
        for (auto& c : chains) {
            std::list<int> renumbered;
            for (int p : c) {
                fresh[k] = pairs[p];
                renumbered.push_back(k++);
            }
            c = renumbered;
        }
        pairs = fresh;
        freeIds = freeRange(k, n);
        cap = n;
    }
    void rehash(int s) {
        if (s == slots) return;
        std::vector<std::pair<int, int>> used;
        for (auto& pr : pairs)
            if (pr.second != ABSENT) used.push_back(pr);
        slots = s;
        chains.assign(s, {});
        pairs.assign(cap, {0, ABSENT});
        int k = 0;
        for (auto& pr : used) {
            pairs[k] = pr;
            chainOf(pr.first).push_back(k++);
        }
        freeIds = freeRange(k, cap);
        sizeLevel = 0;
    }
    void clear(bool purge) {
        if (purge && sizeLevel > 0) {
            cap >>= sizeLevel;
            sizeLevel = 0;
        }
        pairs.assign(cap, {0, ABSENT});
        for (auto& c : chains) c.clear();
        freeIds = freeRange(0, cap);
        size = 0;
    }
    std::vector<int> keysInPairOrder() const {
        std::vector<int> out;
        for (auto& pr : pairs)
            if (pr.second != ABSENT) out.push_back(pr.first);
        return out;
    }
    std::vector<int> valsInPairOrder() const {
        std::vector<int> out;
        for (auto& pr : pairs)
            if (pr.second != ABSENT) out.push_back(pr.second);
        return out;
    }
    int collisions() const {
        int n = 0;
        for (auto& c : chains)
            if (!c.empty()) n += static_cast<int>(c.size()) - 1;
        return n;
    }
};

// The object table: entries with their own free stack, and the index mapping keys to entries.
template <class T>
struct Table {
    Index idx;
    int cap, sizeLevel = 0;
    bool resizable;
    std::vector<std::optional<std::pair<int, T>>> entries;
    std::vector<int> freeIds;

    Table(int slots, int cap, bool resizable = true)
        : idx(slots, cap, resizable),
          cap(cap),
          resizable(resizable),
          entries(cap),
          freeIds(freeRange(0, cap)) {}

    void set(int k, T v) {
        if (idx.size == cap) {
            entries.resize(2 * cap);
            freeIds = freeRange(cap, 2 * cap);
            cap *= 2;
            ++sizeLevel;
        }
        const int j = freeIds.back();
        freeIds.pop_back();
        idx.set(k, j);
        entries[j] = std::make_pair(k, v);
    }
    bool setIfAbsent(int k, T v) {
        if (idx.firstPair(k) >= 0) return false;
        set(k, v);
        return true;
    }
    T get(int k) {
        const int j = idx.get(k);
        return j == ABSENT ? T{} : entries[j]->second;
    }
    T getFront(int k) {
        const int j = idx.getFront(k);
        return j == ABSENT ? T{} : entries[j]->second;
    }
    std::vector<T> all(int k) {
        std::vector<T> out;
        for (int j : idx.all(k)) out.push_back(entries[j]->second);
        return out;
    }
    bool remap(int k, T v) {
        const int j = idx.get(k);
        if (j == ABSENT) return false;
        entries[j]->second = v;
        return true;
    }
    void removeEntry(int p) {
        const int j = idx.pairs[p].second;
        entries[j].reset();
        freeIds.push_back(j);
        const bool shrinkToo = sizeLevel > 0 && idx.size - 1 == cap / 4 && resizable;
        idx.removePairId(p);
        if (!shrinkToo) return;
        --sizeLevel;
        const int n = idx.cap;
        std::vector<std::optional<std::pair<int, T>>> fresh(n);
        int k = 0;
        for (int q = 0; q < n; ++q) {
            if (idx.pairs[q].second == ABSENT) continue;
            fresh[k] = entries[idx.pairs[q].second];
            idx.pairs[q].second = k++;
        }
        entries = fresh;
        freeIds = freeRange(k, n);
        cap = n;
    }
    bool clr(int k) {
        const int p = idx.firstPair(k);
        if (p < 0) return false;
        removeEntry(p);
        return true;
    }
    bool remove(T x) {
        std::vector<int> noted;
        for (auto& e : entries)
            if (e && e->second == x) noted.push_back(e->first);
        for (int k : noted) {
            for (int p : idx.chainOf(k)) {
                if (idx.pairs[p].first == k && entries[idx.pairs[p].second]->second == x) {
                    removeEntry(p);
                    break;
                }
            }
        }
        return !noted.empty();
    }
    void clear(bool purge) {
        idx.clear(purge);
        cap = idx.cap;
        if (purge && sizeLevel > 0) sizeLevel = 0;
        entries.assign(cap, std::nullopt);
        freeIds = freeRange(0, cap);
    }
    std::vector<T> valuesInEntryOrder() const {
        std::vector<T> out;
        for (auto& e : entries)
            if (e) out.push_back(e->second);
        return out;
    }
};

}  // namespace dsmodel
