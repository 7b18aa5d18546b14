#pragma once
// Reference models of the integer index and the object table, written plainly (chains as lists,
// free lists as stacks) to check the flat-array tables against in randomised runs. Each model keeps
// its pair or entry array behind a shared pointer and replaces it exactly where the real container
// replaces its arrays (growth, halving, rehash, a purging clear), so a model walk that holds the
// array it started on sees what a real walk sees: changes in place, and the old array after a resize.

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ds/Itr.h"

namespace dsmodel {

// Every value an iterator gives, in its order.
inline std::vector<int> walk(zentrel::ItrRef<int> it) {
    std::vector<int> out;
    while (it->hasNext()) out.push_back(it->next());
    return out;
}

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

using Pairs = std::vector<std::pair<int, int>>;  // key, value (ABSENT when free)

inline std::shared_ptr<Pairs> freshPairs(int n) {
    return std::make_shared<Pairs>(n, std::make_pair(0, ABSENT));
}

struct Index {
    int slots, cap, sizeLevel = 0, size = 0;
    bool resizable;
    std::vector<std::list<int>> chains;
    std::shared_ptr<Pairs> pairArray;
    std::vector<int> freeIds;

    Index(int slots, int cap, bool resizable = true)
        : slots(slots),
          cap(cap),
          resizable(resizable),
          chains(slots),
          pairArray(freshPairs(cap)),
          freeIds(freeRange(0, cap)) {}

    Pairs& pairs() { return *pairArray; }
    const Pairs& pairs() const { return *pairArray; }
    std::list<int>& chainOf(int k) { return chains[bucketOf(k, slots)]; }

    void grow() {
        auto grown = std::make_shared<Pairs>(pairs());
        grown->resize(2 * cap, {0, ABSENT});
        pairArray = grown;
        freeIds = freeRange(cap, 2 * cap);
        cap *= 2;
        ++sizeLevel;
    }
    bool set(int k, int v) {
        auto& c = chainOf(k);
        const bool had = std::any_of(c.begin(), c.end(), [&](int p) { return pairs()[p].first == k; });
        if (size == cap) grow();
        const int p = freeIds.back();
        freeIds.pop_back();
        pairs()[p] = {k, v};
        c.push_back(p);
        ++size;
        return !had;
    }
    int firstPair(int k) {
        for (int p : chainOf(k))
            if (pairs()[p].first == k) return p;
        return -1;
    }
    int get(int k) {
        const int p = firstPair(k);
        return p < 0 ? ABSENT : pairs()[p].second;
    }
    int count(int k) {
        int n = 0;
        for (int p : chainOf(k)) n += pairs()[p].first == k;
        return n;
    }
    std::vector<int> all(int k) {
        std::vector<int> out;
        for (int p : chainOf(k))
            if (pairs()[p].first == k) out.push_back(pairs()[p].second);
        return out;
    }
    int getFront(int k) {
        auto& c = chainOf(k);
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (pairs()[*it].first != k) continue;
            const int p = *it;
            c.erase(it);
            c.push_front(p);
            return pairs()[p].second;
        }
        return ABSENT;
    }
    void removePairId(int p) {
        chainOf(pairs()[p].first).remove(p);
        pairs()[p].second = ABSENT;
        freeIds.push_back(p);
        --size;
        if (sizeLevel > 0 && size == cap / 4 && resizable) shrink();
    }
    void shrink() {
        --sizeLevel;
        const int n = cap / 2;
        auto fresh = freshPairs(n);
        int k = 0;
        for (auto& c : chains) {
            std::list<int> renumbered;
            for (int p : c) {
                (*fresh)[k] = pairs()[p];
                renumbered.push_back(k++);
            }
            c = renumbered;
        }
        pairArray = fresh;
        freeIds = freeRange(k, n);
        cap = n;
    }
    void rehash(int s) {
        if (s == slots) return;
        std::vector<std::pair<int, int>> used;
        for (auto& pr : pairs())
            if (pr.second != ABSENT) used.push_back(pr);
        slots = s;
        chains.assign(s, {});
        pairArray = freshPairs(cap);
        int k = 0;
        for (auto& pr : used) {
            pairs()[k] = pr;
            chainOf(pr.first).push_back(k++);
        }
        freeIds = freeRange(k, cap);
        sizeLevel = 0;
    }
    void clear(bool purge) {
        if (purge && sizeLevel > 0) {
            cap >>= sizeLevel;
            sizeLevel = 0;
            pairArray = freshPairs(cap);
        }
        for (auto& pr : pairs()) pr.second = ABSENT;  // keys stay, as in the real pair array
        for (auto& c : chains) c.clear();
        freeIds = freeRange(0, cap);
        size = 0;
    }
    std::vector<int> keysInPairOrder() const {
        std::vector<int> out;
        for (auto& pr : pairs())
            if (pr.second != ABSENT) out.push_back(pr.first);
        return out;
    }
    std::vector<int> valsInPairOrder() const {
        std::vector<int> out;
        for (auto& pr : pairs())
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
    using Entries = std::vector<std::optional<std::pair<int, T>>>;  // key and value of an entry in use

    Index idx;
    int cap, sizeLevel = 0;
    bool resizable;
    std::shared_ptr<Entries> entryArray;
    std::vector<int> freeIds;

    Table(int slots, int cap, bool resizable = true)
        : idx(slots, cap, resizable),
          cap(cap),
          resizable(resizable),
          entryArray(std::make_shared<Entries>(cap)),
          freeIds(freeRange(0, cap)) {}

    Entries& entries() { return *entryArray; }
    const Entries& entries() const { return *entryArray; }

    void set(int k, T v) {
        if (idx.size == cap) {
            auto grown = std::make_shared<Entries>(entries());
            grown->resize(2 * cap);
            entryArray = grown;
            freeIds = freeRange(cap, 2 * cap);
            cap *= 2;
            ++sizeLevel;
        }
        const int j = freeIds.back();
        freeIds.pop_back();
        idx.set(k, j);
        entries()[j] = std::make_pair(k, v);
    }
    bool setIfAbsent(int k, T v) {
        if (idx.firstPair(k) >= 0) return false;
        set(k, v);
        return true;
    }
    T get(int k) {
        const int j = idx.get(k);
        return j == ABSENT ? T{} : entries()[j]->second;
    }
    T getFront(int k) {
        const int j = idx.getFront(k);
        return j == ABSENT ? T{} : entries()[j]->second;
    }
    std::vector<T> all(int k) {
        std::vector<T> out;
        for (int j : idx.all(k)) out.push_back(entries()[j]->second);
        return out;
    }
    bool remap(int k, T v) {
        const int j = idx.get(k);
        if (j == ABSENT) return false;
        entries()[j]->second = v;
        return true;
    }
    void removeEntry(int p) {
        const int j = idx.pairs()[p].second;
        entries()[j].reset();
        freeIds.push_back(j);
        const bool shrinkToo = sizeLevel > 0 && idx.size - 1 == cap / 4 && resizable;
        idx.removePairId(p);
        if (!shrinkToo) return;
        --sizeLevel;
        const int n = idx.cap;
        auto fresh = std::make_shared<Entries>(n);
        int k = 0;
        for (int q = 0; q < n; ++q) {
            if (idx.pairs()[q].second == ABSENT) continue;
            (*fresh)[k] = entries()[idx.pairs()[q].second];
            idx.pairs()[q].second = k++;
        }
        entryArray = fresh;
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
        for (auto& e : entries())
            if (e && e->second == x) noted.push_back(e->first);
        for (int k : noted) {
            for (int p : idx.chainOf(k)) {
                if (idx.pairs()[p].first == k && entries()[idx.pairs()[p].second]->second == x) {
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
        if (purge && sizeLevel > 0) {
            sizeLevel = 0;
            entryArray = std::make_shared<Entries>(cap);
        }
        for (auto& e : entries()) e.reset();
        freeIds = freeRange(0, cap);
    }
    std::vector<T> valuesInEntryOrder() const {
        std::vector<T> out;
        for (auto& e : entries())
            if (e) out.push_back(e->second);
        return out;
    }
};

// A walk of the object table as its iterator makes it: over the entry array held at its start,
// hasNext() moving onto the next entry in use and next() answering it.
template <class T>
struct TableWalk {
    std::shared_ptr<typename Table<T>::Entries> e;
    int i = -1;
    int s;
    explicit TableWalk(const Table<T>& t) : e(t.entryArray), s(static_cast<int>(e->size())) {}
    bool hasNext() {
        ++i;
        while (i < s && !(*e)[i]) ++i;
        if (i > s) i = s;
        return i < s;
    }
    T next() const { return (*e)[i]->second; }
};

// A walk of the index (or of the integer set) as its iterators make it: over the pair array held
// at its start, skipping free pairs right after the start and after each next(); hasNext() does not
// move.
struct IndexWalk {
    std::shared_ptr<Pairs> p;
    int i = 0;
    int s;
    explicit IndexWalk(const Index& x) : p(x.pairArray), s(static_cast<int>(p->size())) { scan(); }
    void scan() {
        while (i < s && (*p)[i].second == ABSENT) ++i;
    }
    bool hasNext() const { return i < s; }
    std::pair<int, int> next() {
        const auto pr = (*p)[i];
        ++i;
        scan();
        return pr;
    }
};

}  // namespace dsmodel
