#pragma once
// Chained set of 32-bit integers in flat arrays (bucket heads, (value, link) pairs, a free list of
// pairs), with the bucket rule of IntIntHashTable. Values iterate in pair order.

#include <memory>
#include <string>
#include <vector>

#include "ds/Itr.h"

namespace zentrel {

class IntHashSet;

// Walks the pair array captured at the last reset; hasNext() does not move.
class IntHashSetIterator : public Itr<int> {
public:
    explicit IntHashSetIterator(IntHashSet& f);
    IntHashSetIterator& reset() override;
    bool hasNext() override { return _i < _s; }
    int next() override;
    void remove() override;
    int __getData(int i) const { return (*_data)[i]; }

private:
    void _scan();
    IntHashSet* _f;
    int _i = 0;
    int _s = 0;
    std::shared_ptr<std::vector<int>> _data;
};

class IntHashSet : public Set<int> {
public:
    static constexpr int VAL_ABSENT = -2147483647;
    static constexpr int EMPTY_SLOT = -1;
    static constexpr int NULL_POINTER = -1;

    // slotCount is a power of two of at least 1 and the capacity at least 1 (DsError otherwise);
    // initialCapacity -1 means slotCount.
    explicit IntHashSet(int slotCount, int initialCapacity = -1, bool isResizable = true, int maxSize = -1);
    IntHashSet(const IntHashSet&) = delete;
    IntHashSet& operator=(const IntHashSet&) = delete;

    int key;
    int maxSize = -1;
    bool reuseIterator = false;

    double getLoadFactor() const { return static_cast<double>(_size) / getSlotCount(); }
    int getSlotCount() const { return _mask + 1; }
    int getCapacity() const { return _capacity; }
    int getCollisionCount() const;
    // As has, and moves x to the head of its chain.
    bool hasFront(int x);
    // Rebuilds the buckets with another slot count (a power of two of at least 1).
    void rehash(int slotCount);
    std::string toString();
    bool has(const int& x) override;
    // True when x was added. A full set that may not grow throws DsError("hash set is full (N)")
    // when x's bucket already holds a chain, and stays unchanged.
    bool set(const int& x) override;
    // Releases the storage and leaves an empty set of one slot and one pair.
    void free();
    bool remove(const int& x) override;
    int size() const override { return _size; }
    void clear(bool purge = false) override;
    ItrRef<int> iterator() override;
    std::vector<int> toArray() override;
    // A copy with a new key; it is not resizable and has no shared iterator.
    std::unique_ptr<IntHashSet> clone() const;
    int _hashCode(int x) const;

    int __getHash(int i) const { return _hash[i]; }
    void __setHash(int i, int v) { _hash[i] = v; }
    int __getNext(int i) const { return _next[i]; }
    void __setNext(int i, int v) { _next[i] = v; }
    int __getData(int i) const { return (*_data)[i]; }
    void __setData(int i, int v) { (*_data)[i] = v; }

private:
    friend class IntHashSetIterator;
    struct NoInit {};
    explicit IntHashSet(NoInit) : key(0) {}
    void _reset(int slotCount, int capacity);
    void _expand();
    void _shrink();

    bool _isResizable = false;
    std::vector<int> _hash;
    std::shared_ptr<std::vector<int>> _data;
    std::vector<int> _next;
    int _mask = 0;
    int _free = 0;
    int _capacity = 0;
    int _size = 0;
    int _sizeLevel = 0;
    std::shared_ptr<IntHashSetIterator> _iterator;
};

}  // namespace zentrel
