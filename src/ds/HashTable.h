/*
 * Finds values by key object in two steps: __key() turns the object into its integer, the index
 * turns that into an entry number, and the key and value arrays are read at that number. An add
 * gives the index the number in _free and _take() then fills that entry; a removal goes through
 * _removeEntry(), which frees the entry and drops its index pair. Size and capacity are the
 * index's own, so the entry arrays must grow and halve in step with it. Iterators share ownership
 * of the arrays they walk, so a resize leaves a running walk on the old ones.
 */
#pragma once
// Table from key objects to values, built like IntHashTable: flat entry arrays with a free list
// and an IntIntHashTable index. Keys are told apart by their integer `key` alone (K is a pointer
// to an object with an int `key`, such as a container). A removal leaves the value in the freed
// entry until pack(), the entry's reuse, a halving or clear(true).

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ds/DA.h"
#include "ds/DsError.h"
#include "ds/FreeList.h"
#include "ds/HashKey.h"
#include "ds/IntIntHashTable.h"
#include "ds/Itr.h"
#include "ds/ListSet.h"
#include "ds/Printf.h"
#include "ds/Text.h"

namespace zentrel {

template <class K, class V>
class HashTable;

// Walks the entry arrays captured at the last reset, in entry order; hasNext() moves onto the
// next entry in use and next() answers it (a value, or with Key = true the key object).
template <class K, class V, bool Key>
class HashTableIteratorBase : public Itr<std::conditional_t<Key, K, V>> {
public:
    using Out = std::conditional_t<Key, K, V>;
    explicit HashTableIteratorBase(HashTable<K, V>& f) : _f(&f) { reset(); }
    HashTableIteratorBase& reset() override {
        _keys = _f->_keys;
        _vals = _f->_vals;
        _i = -1;
        // The smaller bound keeps the walk inside the captured array if the index's capacity
        // differs from its length.
        _s = std::min(_f->getCapacity(), static_cast<int>(_keys->size()));
        return *this;
    }
    // Each call moves on, so call it exactly once before each next(); a second call would skip an
    // entry.
    bool hasNext() override {
        ++_i;
        while (_i < _s && (*_keys)[_i] == K{}) ++_i;
        // At the end ++_i gives _s + 1; pulling it back to _s stops the position from climbing on
        // repeated calls.
        if (_i > _s) _i = _s;
        return _i < _s;
    }
    Out next() override {
        if (_i < 0 || _i >= _s) return Out{};
        if constexpr (Key)
            return (*_keys)[_i];
        else
            return (*_vals)[_i];
    }
    void remove() override { throw DsError("unsupported operation"); }

private:
    // Not owned, and read only by reset(); hasNext() and next() use just the captured arrays.
    HashTable<K, V>* _f;
    std::shared_ptr<std::vector<K>> _keys;
    std::shared_ptr<std::vector<V>> _vals;
    int _i = -1;
    int _s = 0;
};

template <class K, class V>
using HashTableValIterator = HashTableIteratorBase<K, V, false>;
template <class K, class V>
using HashTableKeyIterator = HashTableIteratorBase<K, V, true>;

template <class K, class V>
class HashTable {
public:
    using Copier = std::function<V(const V&)>;
    static constexpr int VAL_ABSENT = IntIntHashTable::VAL_ABSENT;

    // slotCount is a power of two of at least 1 and the capacity at least 1 (DsError otherwise);
    // initialCapacity -1 means slotCount. maxSize is accepted and ignored.
    explicit HashTable(int slotCount, int initialCapacity = -1, bool isResizable = true, int maxSize = -1) {
        // HashTable(8) gets 8 slots and 8 entries; HashTable(8, 20) gets 8 slots and 20 entries,
        // as only the slot count must be a power of two.
        const int capacity = initialCapacity == -1 ? slotCount : initialCapacity;
        checkTableShape("HashTable", slotCount, capacity);
        _isResizable = isResizable;
        _h = std::make_unique<IntIntHashTable>(slotCount, capacity, isResizable, maxSize);
        _resetEntries(capacity);
        // Taken last, so a refused shape uses up no counter value.
        key = HashKey::next();
    }
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    int key = 0;
    bool reuseIterator = false;

    // The key integer of a key object; a null key is refused with DsError.
    static int __key(const K& x) {
        if constexpr (std::is_pointer_v<K>) {
            if (x == nullptr) throw DsError("HashTable: null key");
            return x->key;
        } else {
            return x.key;
        }
    }

    double getLoadFactor() const { return _h->getLoadFactor(); }
    int getSlotCount() const { return _h->getSlotCount(); }
    int getCapacity() const { return _h->getCapacity(); }
    int getCollisionCount() const { return _h->getCollisionCount(); }
    V getFront(const K& k) {
        const int j = _h->getFront(__key(k));
        // A missing key and a stored empty value look alike here and in get(); hasKey() tells them
        // apart.
        return j == VAL_ABSENT ? V{} : (*_vals)[j];
    }
    // The index decides whether the key is new, and it is asked before the entry arrays change, so
    // a refused pair leaves them as they were.
    bool setIfAbsent(const K& k, const V& val) {
        if (size() < getCapacity()) {
            if (!_h->setIfAbsent(__key(k), _free)) return false;
        } else {
            // No entry is free here, so the index is promised entry c, the first one _expand(c)
            // adds. With 4 of 4 in use it records 4, the arrays grow to 8 and _take() fills entry
            // 4. c is read first because size() comes from the index, which the next call changes.
            const int c = size();
            if (!_h->setIfAbsent(__key(k), c)) return false;
            _expand(c);
        }
        _take(k, val);
        return true;
    }
    // Only the index is touched; keys, values and free list stay, and with them the order of a
    // walk.
    void rehash(int slotCount) { _h->rehash(slotCount); }
    // Overwrites the value of the one pair the index's get() finds; it never adds a pair.
    bool remap(const K& k, const V& val) {
        const int j = _h->get(__key(k));
        if (j == VAL_ABSENT) return false;
        (*_vals)[j] = val;
        return true;
    }
    // In entry order; a key with several pairs appears once for each of them.
    std::vector<K> toKeyArray() const {
        std::vector<K> out;
        for (int i = 0; i < getCapacity(); ++i)
            if ((*_keys)[i] != K{}) out.push_back((*_keys)[i]);
        return out;
    }
    std::unique_ptr<DA<K>> toKeyDA() const {
        auto a = std::make_unique<DA<K>>(size());
        for (const K& k : toKeyArray()) a->pushBack(k);
        return a;
    }
    // Releases the values that removals left in freed entries.
    void pack() {
        for (int i = 0; i < getCapacity(); ++i)
            if ((*_keys)[i] == K{}) (*_vals)[i] = V{};
    }
    std::string toString() {
        using platform::Value;
        std::string s = Printf::format("{ HashTable size/capacity: %d/%d, load factor: %.2f }",
                                       {Value(size()), Value(getCapacity()), Value(getLoadFactor())});
        if (size() == 0) return s;
        s += "\n[\n";
        size_t w = 0;
        for (const K& k : toKeyArray()) w = std::max(w, dsText(k).size());
        // The longest key text sets the column width: with 5 characters the format is "  %- 5s ->
        // %s\n".
        const std::string fmt = "  %- " + std::to_string(w) + "s -> %s\n";
        for (const K& k : toKeyArray()) s += Printf::format(fmt, {Value(dsText(k)), Value(dsText(get(k)))});
        return s + "]";
    }
    bool has(const V& x) const {
        for (int i = 0; i < getCapacity(); ++i)
            if ((*_keys)[i] != K{} && (*_vals)[i] == x) return true;
        return false;
    }
    bool hasKey(const K& k) const { return _h->hasKey(__key(k)); }
    V get(const K& k) const {
        const int j = _h->get(__key(k));
        return j == VAL_ABSENT ? V{} : (*_vals)[j];
    }
    // Fills out from element 0 and never shortens it: with 5 elements in out and 2 values found,
    // elements 2 to 4 keep their old contents. Use the returned count, not out.size().
    int getAll(const K& k, std::vector<V>& out) {
        if (!_h->hasKey(__key(k))) return 0;
        const int n = _h->getAll(__key(k), _tmpArr);
        for (int i = 0; i < n; ++i) {
            if (i < static_cast<int>(out.size()))
                out[i] = (*_vals)[_tmpArr[i]];
            else
                out.push_back((*_vals)[_tmpArr[i]]);
        }
        return n;
    }
    // Adds the pair behind any the key has; true when the key had none before.
    bool set(const K& k, const V& val) {
        const int ki = __key(k);  // before anything changes: a null key is refused
        // Growing first makes _free a real entry number before the index stores it; in a full
        // table it is -1.
        if (size() == getCapacity()) _expand(getCapacity());
        const bool fresh = _h->set(ki, _free);
        _take(k, val);
        return fresh;
    }
    bool clr(const K& k) {
        const int j = _h->get(__key(k));
        if (j == VAL_ABSENT) return false;
        _removeEntry(j);
        return true;
    }
    std::unique_ptr<Set<V>> toValSet() const {
        auto s = std::make_unique<ListSet<V>>();
        for (int i = 0; i < getCapacity(); ++i)
            if ((*_keys)[i] != K{}) s->set((*_vals)[i]);
        return s;
    }
    std::unique_ptr<Set<K>> toKeySet() const {
        auto s = std::make_unique<ListSet<K>>();
        for (const K& k : toKeyArray()) s->set(k);
        return s;
    }
    ItrRef<K> keys() { return ItrRef<K>(std::make_unique<HashTableKeyIterator<K, V>>(*this)); }
    // Releases the storage, keys and values; an empty table of one entry remains.
    void free() {
        _h->free();
        // The capacity is asked for after the index has let go of its storage, so the new arrays
        // match what remains of it.
        _resetEntries(getCapacity());
        _iterator.reset();
        _tmpArr.clear();
    }
    bool contains(const V& x) const { return has(x); }
    // Removes every entry that holds x; true when there was one.
    bool remove(const V& x) {
        // Keys are noted before anything is removed, because _removeEntry() may repack the arrays
        // under a running scan. A key with two pairs holding x is noted twice, and each round
        // below removes one of them.
        std::vector<int> noted;
        for (int i = 0; i < getCapacity(); ++i)
            if ((*_keys)[i] != K{} && (*_vals)[i] == x) noted.push_back(__key((*_keys)[i]));
        if (noted.empty()) return false;
        for (int k : noted) {
            const int n = _h->getAll(k, _tmpArr);
            for (int i = 0; i < n; ++i) {
                const int j = _tmpArr[i];
                if ((*_vals)[j] == x) {
                    _removeEntry(j);
                    // The removal may have repacked the entries, so the remaining numbers in
                    // _tmpArr can no longer be used.
                    break;
                }
            }
        }
        return true;
    }
    void clear(bool purge = false) {
        _h->clear(purge);
        const int cap = getCapacity();
        // A table that has grown gets new arrays of the capacity the index now reports; otherwise
        // the existing arrays are emptied in place below.
        if (purge && _sizeLevel > 0) {
            _resetEntries(cap);
            return;
        }
        for (int i = 0; i < cap; ++i) {
            (*_keys)[i] = K{};
            if (purge) (*_vals)[i] = V{};
        }
        linkFreeList(_next, 0);
        _free = 0;
    }
    ItrRef<V> iterator() {
        // With reuseIterator set all callers share one iterator, so starting a second walk
        // restarts the first.
        if (!reuseIterator) return ItrRef<V>(std::make_unique<HashTableValIterator<K, V>>(*this));
        if (_iterator)
            _iterator->reset();
        else
            _iterator = std::make_shared<HashTableValIterator<K, V>>(*this);
        return ItrRef<V>(_iterator);
    }
    bool isEmpty() const { return _h->isEmpty(); }
    int size() const { return _h->size(); }
    std::vector<V> toArray() const {
        std::vector<V> out;
        for (int i = 0; i < getCapacity(); ++i)
            if ((*_keys)[i] != K{}) out.push_back((*_vals)[i]);
        return out;
    }
    std::unique_ptr<HashTable> clone(bool assign = true, const Copier& copier = nullptr) const {
        std::unique_ptr<HashTable> c(new HashTable(NoInit{}));
        c->key = HashKey::next();
        c->_h = _h->clone();
        if (assign) {
            c->_vals = std::make_shared<std::vector<V>>(*_vals);
        } else {
            c->_vals = std::make_shared<std::vector<V>>(_vals->size());
            // Freed entries are skipped, so values left behind in them are neither copied nor
            // cloned.
            for (size_t i = 0; i < _vals->size(); ++i)
                if ((*_keys)[i] != K{})
                    (*c->_vals)[i] = copier ? copier((*_vals)[i]) : cloneElement((*_vals)[i]);
        }
        c->_sizeLevel = _sizeLevel;
        // The cloned index refers to entries by number, so keys, values and free list are copied
        // position by position.
        c->_free = _free;
        c->_next = _next;
        c->_keys = std::make_shared<std::vector<K>>(*_keys);
        c->reuseIterator = false;
        // _removeEntry() therefore never halves the copy's entry arrays.
        c->_isResizable = false;
        return c;
    }

    int __getNext(int i) const { return _next[i]; }
    void __setNext(int i, int v) { _next[i] = v; }
    // The value array as it stands, freed entries included (for inspection).
    const std::vector<V>& __vals() const { return *_vals; }

private:
    friend class HashTableIteratorBase<K, V, false>;
    friend class HashTableIteratorBase<K, V, true>;
    struct NoInit {};
    explicit HashTable(NoInit) {}

    // Fresh entry arrays of the given capacity, all free.
    void _resetEntries(int capacity) {
        _keys = std::make_shared<std::vector<K>>(capacity);
        _vals = std::make_shared<std::vector<V>>(capacity);
        _next.assign(capacity, 0);
        linkFreeList(_next, 0);
        _free = 0;
        _sizeLevel = 0;
    }
    // Fills the entry whose number the index was just given, so _free must not change between the
    // two steps. Taking the last free entry leaves _free at -1, and the next add has to grow the
    // arrays first.
    void _take(const K& k, const V& val) {
        const int f = _free;
        (*_vals)[f] = val;
        (*_keys)[f] = k;
        _free = _next[f];
    }
    // Doubles the entry arrays. Entries keep their numbers, so what the index has stored stays
    // right.
    void _expand(int c) {
        auto keys = std::make_shared<std::vector<K>>(2 * c);
        auto vals = std::make_shared<std::vector<V>>(2 * c);
        std::copy(_keys->begin(), _keys->begin() + c, keys->begin());
        std::copy(_vals->begin(), _vals->begin() + c, vals->begin());
        _keys = std::move(keys);
        _vals = std::move(vals);
        _next.resize(2 * c);
        // With c = 4 this links 3 to 4, 5, 6 and 7, and 7 ends the list. Entry 3 is in use; its
        // link is overwritten when it is freed.
        linkFreeList(_next, c == 0 ? 0 : c - 1);
        _free = c;
        ++_sizeLevel;
    }
    void _removeEntry(int j) {
        // Reads through the stored key, so a key object must stay alive, with its `key` unchanged,
        // for as long as its entry does.
        const int k = __key((*_keys)[j]);
        (*_keys)[j] = K{};
        // The freed entry goes to the front of the list and is the first to be reused.
        _next[j] = _free;
        _free = j;
        // Worked out before removePair(), which changes the index's size and may change its
        // capacity. At capacity 16 the removal that takes the size from 5 to 4 halves the table,
        // since 4 == 16 >> 2.
        const bool shrinkToo = _sizeLevel > 0 && size() - 1 == (getCapacity() >> 2) && _isResizable;
        _h->removePair(k, j);
        if (shrinkToo) _shrink();
    }
    // Runs after the index has dropped the pair, so getCapacity() gives the new, smaller size.
    // Entries are packed to the front in the index's pair order, which can change the order of
    // later walks.
    void _shrink() {
        --_sizeLevel;
        const int n = getCapacity();
        auto keys = std::make_shared<std::vector<K>>(n);
        auto vals = std::make_shared<std::vector<V>>(n);
        int k = 0;
        for (int p = 0; p < n; ++p) {
            // Slot 3 * p + 1 holds the entry number of pair p, or VAL_ABSENT for an unused pair.
            const int j = _h->__getData(3 * p + 1);
            if (j == VAL_ABSENT) continue;
            (*keys)[k] = (*_keys)[j];
            (*vals)[k] = (*_vals)[j];
            // The index must follow the move: pairs naming entries 9, 2 and 5 now name 0, 1 and 2.
            _h->__setData(3 * p + 1, k);
            ++k;
        }
        _keys = std::move(keys);
        _vals = std::move(vals);
        _next.assign(n, 0);
        linkFreeList(_next, 0);
        // Entries 0 to k - 1 are in use, so the free list starts at k.
        _free = k < n ? k : -1;
    }

    std::unique_ptr<IntIntHashTable> _h;
    // K{} here marks a free entry, whatever _vals still holds at that position.
    std::shared_ptr<std::vector<K>> _keys;
    std::shared_ptr<std::vector<V>> _vals;
    std::vector<int> _next;
    int _free = 0;
    // Doublings not yet undone; halving needs it above 0, so the table never falls below its
    // starting capacity.
    int _sizeLevel = 0;
    bool _isResizable = false;
    std::shared_ptr<HashTableValIterator<K, V>> _iterator;
    // Scratch entry numbers, overwritten by each getAll() and remove() that finds something.
    std::vector<int> _tmpArr;
};

}  // namespace zentrel
