#pragma once
// Chained int -> int multimap in flat arrays: bucket heads, a pair array (key, value, link) and a
// free list of pairs. It is the index of IntHashTable, so its bucket, chain and pair orders decide
// the lookup and iteration order of every object table of the engine.

#include <memory>
#include <string>
#include <vector>

#include "ds/DA.h"
#include "ds/Itr.h"

namespace zentrel {

class IntIntHashTable;

// Walks the pairs in pair order over the pair array captured at the last reset: changes that keep
// the capacity show up, after a resize the walk goes on over the old array. hasNext() does not move.
class IntIntHashTableKeyIterator : public Itr<int> {
public:
    explicit IntIntHashTableKeyIterator(IntIntHashTable& f);
    IntIntHashTableKeyIterator& reset() override;
    bool hasNext() override { return _i < _s; }
    int next() override;  // the key of the current pair, then moves on
    void remove() override;
    int __getData(int i) const { return (*_data)[i]; }

protected:
    void _scan();
    IntIntHashTable* _f;
    int _i = 0;
    int _s = 0;
    std::shared_ptr<std::vector<int>> _data;
};

class IntIntHashTableValIterator : public IntIntHashTableKeyIterator {
public:
    explicit IntIntHashTableValIterator(IntIntHashTable& f) : IntIntHashTableKeyIterator(f) {}
    IntIntHashTableValIterator& reset() override {
        IntIntHashTableKeyIterator::reset();
        return *this;
    }
    int next() override;  // the value of the current pair, then moves on
};

class IntIntHashTable {
public:
    static constexpr int KEY_ABSENT = -2147483647;
    static constexpr int VAL_ABSENT = -2147483647;
    static constexpr int EMPTY_SLOT = -1;
    static constexpr int NULL_POINTER = -1;

    // slotCount is a power of two of at least 1 and the capacity at least 1 (DsError otherwise);
    // initialCapacity -1 means slotCount. maxSize is accepted and ignored.
    explicit IntIntHashTable(int slotCount, int initialCapacity = -1, bool isResizable = true,
                             int maxSize = -1);
    IntIntHashTable(const IntIntHashTable&) = delete;
    IntIntHashTable& operator=(const IntIntHashTable&) = delete;

    int key;
    int maxSize = -1;
    bool reuseIterator = false;

    double getLoadFactor() const { return static_cast<double>(_size) / getSlotCount(); }
    int getSlotCount() const { return _mask + 1; }
    int getCapacity() const { return _capacity; }
    int getCollisionCount() const;
    // As get, and moves the key's first pair to the head of its chain.
    int getFront(int key);
    bool setIfAbsent(int key, int val);
    // Rebuilds the buckets with another slot count (a power of two of at least 1).
    void rehash(int slotCount);
    bool remap(int key, int val);
    int extract(int key);
    // Removes the first pair (key, val) of the key's chain; true when there was one.
    bool removePair(int key, int val);
    std::vector<int> toKeyArray() const;
    std::unique_ptr<DA<int>> toKeyDA() const;
    std::string toString();
    bool has(int val) const;
    bool hasKey(int key) const;
    int count(int key) const;
    // The value of the key's first (oldest) pair, or VAL_ABSENT.
    int get(int key) const;
    // Writes the values of every pair of the key into out from element 0 (growing it as needed).
    int getAll(int key, std::vector<int>& out) const;
    // Adds a pair even when the key has one; true when the key had none before.
    bool set(int key, int val);
    bool clr(int key);
    std::unique_ptr<Set<int>> toValSet() const;
    std::unique_ptr<Set<int>> toKeySet() const;
    ItrRef<int> keys();
    // Releases the storage and leaves an empty table of one slot and one pair.
    void free();
    bool contains(int val) const { return has(val); }
    // Removes every pair holding val; true when there was one.
    bool remove(int val);
    int size() const { return _size; }
    void clear(bool purge = false);
    // With reuseIterator set, the one shared value iterator, reset.
    ItrRef<int> iterator();
    bool isEmpty() const { return _size == 0; }
    std::vector<int> toArray() const;
    // A copy with a new key; it is not resizable and has no shared iterator.
    std::unique_ptr<IntIntHashTable> clone(bool assign = true) const;
    int _hashCode(int x) const;

    int __getHash(int i) const { return _hash[i]; }
    void __setHash(int i, int v) { _hash[i] = v; }
    int __getNext(int i) const { return _next[i]; }
    void __setNext(int i, int v) { _next[i] = v; }
    int __getData(int i) const { return (*_data)[i]; }
    void __setData(int i, int v) { (*_data)[i] = v; }

private:
    friend class IntIntHashTableKeyIterator;
    struct NoInit {};
    explicit IntIntHashTable(NoInit) : key(0) {}

    void _reset(int slotCount, int capacity);
    void _expand();
    void _shrink();
    void _addPair(int key, int val, int last);
    void _unlinkAndFree(int b, int prev, int d);
    int _findFirst(int key) const;

    bool _isResizable = false;
    std::vector<int> _hash;
    std::shared_ptr<std::vector<int>> _data;
    std::vector<int> _next;
    int _mask = 0;
    int _free = 0;
    int _capacity = 0;
    int _size = 0;
    int _sizeLevel = 0;
    std::shared_ptr<IntIntHashTableValIterator> _iterator;
};

// Width of the key column of the integer tables' dumps: 1 + the number of decimal digits of the
// largest positive key (1 when there is none).
int dumpKeyWidth(const std::vector<int>& keys);

}  // namespace zentrel
