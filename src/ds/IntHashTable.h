#pragma once
// The engine's object table: values (usually non-owning pointers) under 32-bit integer keys, in
// flat entry arrays with a free list, and an IntIntHashTable index from each key to the entries
// that hold its values. A key may hold several values: set never replaces.
//
// Whatever the engine visits through a table it visits in entry order, so the reuse of freed
// entries (last freed, first taken), the growth, and the repacking in bucket order when a grown
// table falls to a quarter are behaviour, not detail.
//
// The table does not own its values. A walk:
//     auto it = table.iterator();
//     while (it->hasNext()) use(it->next());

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

template <class T>
class IntHashTable;

// Walks the entry arrays captured at the last reset, in entry order. hasNext() moves onto the next
// entry in use and next() answers it without moving: call hasNext() exactly once before each
// next(). Frees and reuses of entries show up in the walk; after a resize it goes on over the old
// arrays.
template <class T>
class IntHashTableIterator : public Itr<T> {
public:
    explicit IntHashTableIterator(IntHashTable<T>& f) : _f(&f) { reset(); }
    IntHashTableIterator& reset() override {
        _vals = _f->_vals;
        _keys = _f->_keys;
        _i = -1;
        _s = std::min(_f->getCapacity(), static_cast<int>(_keys->size()));
        return *this;
    }
    bool hasNext() override {
        ++_i;
        while (_i < _s && (*_keys)[_i] == IntIntHashTable::KEY_ABSENT) ++_i;
        if (_i > _s) _i = _s;
        return _i < _s;
    }
    T next() override { return _i >= 0 && _i < _s ? (*_vals)[_i] : T{}; }
    void remove() override { throw DsError("unsupported operation"); }

private:
    IntHashTable<T>* _f;
    std::shared_ptr<std::vector<T>> _vals;
    std::shared_ptr<std::vector<int>> _keys;
    int _i = -1;
    int _s = 0;
};

template <class T>
class IntHashTable {
public:
    static constexpr int KEY_ABSENT = IntIntHashTable::KEY_ABSENT;
    static constexpr int VAL_ABSENT = IntIntHashTable::VAL_ABSENT;
    using Copier = std::function<T(const T&)>;

    // slotCount is a power of two of at least 1 and the capacity at least 1 (DsError otherwise);
    // initialCapacity -1 means slotCount. maxSize is accepted and ignored.
    explicit IntHashTable(int slotCount, int initialCapacity = -1, bool isResizable = true,
                          int maxSize = -1) {
        const int capacity = initialCapacity == -1 ? slotCount : initialCapacity;
        checkTableShape("IntHashTable", slotCount, capacity);
        _isResizable = isResizable;
        _h = std::make_unique<IntIntHashTable>(slotCount, capacity, isResizable, maxSize);
        _resetEntries(capacity);
        key = HashKey::next();
    }
    IntHashTable(const IntHashTable&) = delete;
    IntHashTable& operator=(const IntHashTable&) = delete;

    int key = 0;
    int maxSize = -1;
    bool reuseIterator = false;

    double getLoadFactor() const { return _h->getLoadFactor(); }
    int getSlotCount() const { return _h->getSlotCount(); }
    int getCapacity() const { return _h->getCapacity(); }
    int getCollisionCount() const { return _h->getCollisionCount(); }

    // As get; answers repeated lookups of one key from a one-entry cache and moves the key's first
    // pair to the head of its bucket chain.
    T getFront(int k) {
        // KEY_ABSENT marks the empty cache, so that key is always looked up.
        if (k == _key0 && k != KEY_ABSENT) return (*_vals)[_i0];
        const int j = _h->getFront(k);
        if (j == VAL_ABSENT) return T{};
        _i0 = j;
        _key0 = k;
        return (*_vals)[j];
    }
    // Adds the pair only when the key has none; true when added.
    bool setIfAbsent(int k, const T& val) {
        if (_h->hasKey(k)) return false;
        if (size() < getCapacity()) {
            _h->setIfAbsent(k, _free);
            _key0 = KEY_ABSENT;
        } else {
            const int c = size();
            _h->setIfAbsent(k, c);
            _key0 = KEY_ABSENT;
            _expand(c);
        }
        _take(k, val);
        return true;
    }
    // Rebuilds the index with another bucket count; the entries stay where they are.
    void rehash(int slotCount) { _h->rehash(slotCount); }
    bool remap(int k, const T& val) {
        const int j = _h->get(k);
        if (j == VAL_ABSENT) return false;
        (*_vals)[j] = val;
        return true;
    }
    std::vector<int> toKeyArray() const { return _h->toKeyArray(); }
    std::unique_ptr<DA<int>> toKeyDA() const { return _h->toKeyDA(); }
    std::string toString() {
        using platform::Value;
        std::string s = Printf::format("{ IntHashTable size/capacity: %d/%d, load factor: %.2f }",
                                       {Value(size()), Value(getCapacity()), Value(getLoadFactor())});
        if (size() == 0) return s;
        s += "\n[\n";
        const std::string fmt = "  %- " + std::to_string(dumpKeyWidth(_h->toKeyArray())) + "d -> %s\n";
        auto it = _h->keys();
        while (it->hasNext()) {
            const int k = it->next();
            const int j = _h->getFront(k);
            s += Printf::format(fmt, {Value(k), Value(dsText((*_vals)[j]))});
        }
        return s + "]";
    }
    bool has(const T& x) const {
        const int cap = getCapacity();
        for (int i = 0; i < cap; ++i)
            if ((*_keys)[i] != KEY_ABSENT && (*_vals)[i] == x) return true;
        return false;
    }
    bool hasKey(int k) const { return _h->hasKey(k); }
    int count(int k) const { return _h->count(k); }
    // The value of the key's first (oldest) pair, or the empty value.
    T get(int k) const {
        const int j = _h->get(k);
        return j == VAL_ABSENT ? T{} : (*_vals)[j];
    }
    // Writes the key's values, oldest first, into out from element 0 (growing it as needed).
    int getAll(int k, std::vector<T>& out) {
        if (!_h->hasKey(k)) return 0;
        const int n = _h->getAll(k, _tmpArr);
        for (int i = 0; i < n; ++i) {
            if (i < static_cast<int>(out.size()))
                out[i] = (*_vals)[_tmpArr[i]];
            else
                out.push_back((*_vals)[_tmpArr[i]]);
        }
        return n;
    }
    // Adds the pair behind any the key already has. Always true.
    bool set(int k, const T& val) {
        _key0 = KEY_ABSENT;
        if (size() == getCapacity()) _expand(getCapacity());
        _h->set(k, _free);
        _take(k, val);
        return true;
    }
    // Removes the key's first (oldest) pair; false when the key has none.
    bool clr(int k) {
        const int j = _h->get(k);
        if (j == VAL_ABSENT) return false;
        _removeEntry(j);
        return true;
    }
    std::unique_ptr<Set<T>> toValSet() const {
        auto s = std::make_unique<ListSet<T>>();
        const int cap = getCapacity();
        for (int i = 0; i < cap; ++i)
            if ((*_keys)[i] != KEY_ABSENT) s->set((*_vals)[i]);
        return s;
    }
    std::unique_ptr<Set<int>> toKeySet() const { return _h->toKeySet(); }
    ItrRef<int> keys() { return _h->keys(); }
    // Releases the storage and the values; an empty table of one entry remains, so a stray later
    // call finds nothing instead of reading outside the arrays.
    void free() {
        _h->free();
        _resetEntries(getCapacity());
        _iterator.reset();
        _tmpArr.clear();
    }
    bool contains(const T& x) const { return has(x); }
    // Removes every entry that holds x; true when there was one.
    bool remove(const T& x) {
        std::vector<int> noted;
        const int cap = getCapacity();
        for (int i = 0; i < cap; ++i)
            if ((*_keys)[i] != KEY_ABSENT && (*_vals)[i] == x) noted.push_back((*_keys)[i]);
        if (noted.empty()) return false;
        // One removal per noted entry, in entry order; each takes a pair of its key that holds x
        // (found again through the index, as a halving may have moved the entries).
        for (int k : noted) {
            const int n = _h->getAll(k, _tmpArr);
            for (int i = 0; i < n; ++i) {
                const int j = _tmpArr[i];
                if ((*_vals)[j] == x) {
                    _removeEntry(j);
                    break;
                }
            }
        }
        return true;
    }
    void clear(bool purge = false) {
        _h->clear(purge);
        const int cap = getCapacity();
        if (purge && _sizeLevel > 0) {
            // Back to the initial capacity: fresh arrays, which a running walk does not see.
            _resetEntries(cap);
            return;
        }
        if (purge)
            for (int i = 0; i < cap; ++i) (*_vals)[i] = T{};
        for (int i = 0; i < cap; ++i) (*_keys)[i] = KEY_ABSENT;
        linkFreeList(_next, 0);
        _free = 0;
        _key0 = KEY_ABSENT;
    }
    // With reuseIterator set, the one shared iterator, reset: walks over one table must not nest.
    ItrRef<T> iterator() {
        if (!reuseIterator) return ItrRef<T>(std::make_unique<IntHashTableIterator<T>>(*this));
        if (_iterator)
            _iterator->reset();
        else
            _iterator = std::make_shared<IntHashTableIterator<T>>(*this);
        return ItrRef<T>(_iterator);
    }
    bool isEmpty() const { return _h->isEmpty(); }
    int size() const { return _h->size(); }
    std::vector<T> toArray() const {
        std::vector<T> out;
        out.reserve(size());
        const int cap = getCapacity();
        for (int i = 0; i < cap; ++i)
            if ((*_keys)[i] != KEY_ABSENT) out.push_back((*_vals)[i]);
        return out;
    }
    // A copy with a new key: with assign the same values, else copier(value) or each value's own
    // clone(). The copy is not resizable and has no shared iterator.
    std::unique_ptr<IntHashTable> clone(bool assign = true, const Copier& copier = nullptr) const {
        std::unique_ptr<IntHashTable> c(new IntHashTable(NoInit{}));
        c->key = HashKey::next();
        c->maxSize = maxSize;
        c->_h = _h->clone();
        if (assign) {
            c->_vals = std::make_shared<std::vector<T>>(*_vals);
        } else {
            c->_vals = std::make_shared<std::vector<T>>(_vals->size());
            for (size_t i = 0; i < _vals->size(); ++i)
                if ((*_keys)[i] != KEY_ABSENT)
                    (*c->_vals)[i] = copier ? copier((*_vals)[i]) : cloneElement((*_vals)[i]);
        }
        c->_sizeLevel = _sizeLevel;
        c->_free = _free;
        c->_key0 = _key0;
        c->_i0 = _i0;
        c->_next = _next;
        c->_keys = std::make_shared<std::vector<int>>(*_keys);
        c->reuseIterator = false;
        c->_isResizable = false;
        return c;
    }
    // Empties the lookup cache of getFront.
    void _invalidate() { _key0 = KEY_ABSENT; }

    int __getNext(int i) const { return _next[i]; }
    void __setNext(int i, int v) { _next[i] = v; }
    int __getKey(int i) const { return (*_keys)[i]; }
    void __setKey(int i, int k) { (*_keys)[i] = k; }
    void __clrKey(int i) { (*_keys)[i] = KEY_ABSENT; }
    bool __hasKey(int i) const { return (*_keys)[i] != KEY_ABSENT; }

private:
    friend class IntHashTableIterator<T>;
    struct NoInit {};
    explicit IntHashTable(NoInit) {}

    // Fresh entry arrays of the given capacity, all free; the cache emptied.
    void _resetEntries(int capacity) {
        _vals = std::make_shared<std::vector<T>>(capacity);
        _keys = std::make_shared<std::vector<int>>(capacity, KEY_ABSENT);
        _next.assign(capacity, 0);
        linkFreeList(_next, 0);
        _free = 0;
        _sizeLevel = 0;
        _key0 = KEY_ABSENT;
    }
    // Puts the pair into the first free entry.
    void _take(int k, const T& val) {
        const int f = _free;
        (*_vals)[f] = val;
        (*_keys)[f] = k;
        _free = _next[f];
    }
    void _expand(int oldCapacity) {
        const int c = oldCapacity;
        auto vals = std::make_shared<std::vector<T>>(2 * c);
        auto keys = std::make_shared<std::vector<int>>(2 * c, KEY_ABSENT);
        for (int i = 0; i < c; ++i) {
            (*vals)[i] = (*_vals)[i];
            (*keys)[i] = (*_keys)[i];
        }
        _vals = std::move(vals);
        _keys = std::move(keys);
        _next.resize(2 * c);
        linkFreeList(_next, c == 0 ? 0 : c - 1);
        _free = c;
        ++_sizeLevel;
    }
    // Frees entry j and removes its own pair from the index; halves a grown table at a quarter.
    void _removeEntry(int j) {
        const int k = (*_keys)[j];
        (*_vals)[j] = T{};
        _key0 = KEY_ABSENT;
        (*_keys)[j] = KEY_ABSENT;
        _next[j] = _free;
        _free = j;
        const bool shrinkToo = _sizeLevel > 0 && size() - 1 == (getCapacity() >> 2) && _isResizable;
        _h->removePair(k, j);
        if (shrinkToo) _shrink();
    }
    // Repacks the entries in the index's pair order, which after the index's own halving is
    // bucket order.
    void _shrink() {
        --_sizeLevel;
        const int n = getCapacity();
        auto vals = std::make_shared<std::vector<T>>(n);
        auto keys = std::make_shared<std::vector<int>>(n, KEY_ABSENT);
        int k = 0;
        for (int p = 0; p < n; ++p) {
            const int j = _h->__getData(3 * p + 1);
            if (j == VAL_ABSENT) continue;
            (*keys)[k] = (*_keys)[j];
            (*vals)[k] = (*_vals)[j];
            _h->__setData(3 * p + 1, k);
            ++k;
        }
        _vals = std::move(vals);
        _keys = std::move(keys);
        _next.assign(n, 0);
        linkFreeList(_next, 0);
        _free = k < n ? k : -1;
    }

    std::unique_ptr<IntIntHashTable> _h;
    std::shared_ptr<std::vector<T>> _vals;
    std::vector<int> _next;
    std::shared_ptr<std::vector<int>> _keys;
    int _free = 0;
    int _key0 = KEY_ABSENT;
    int _i0 = 0;
    int _sizeLevel = 0;
    bool _isResizable = false;
    std::shared_ptr<IntHashTableIterator<T>> _iterator;
    std::vector<int> _tmpArr;
};

}  // namespace zentrel
