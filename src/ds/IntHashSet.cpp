/*
 * Keeps each value as a pair of ints, the value and a link, in one flat array, and chains the
 * pairs of a bucket through the links. Chains and bucket heads hold array offsets (2 * pair),
 * while the free list holds pair numbers, so set() and remove() convert between them. Growing and
 * halving change the number of pairs but not of buckets; only rehash() and free() alter the bucket
 * count. Iterators share ownership of the pair array, and a resize puts a new array in its place.
 */
#include "ds/IntHashSet.h"

#include <cstdint>

#include "ds/DsError.h"
#include "ds/FreeList.h"
#include "ds/HashKey.h"
#include "ds/Printf.h"

namespace zentrel {

namespace {

// Each free pair reads (VAL_ABSENT, NULL_POINTER): walks skip it by the first, and the second ends
// a chain.
std::shared_ptr<std::vector<int>> freshPairs(int capacity) {
    auto d = std::make_shared<std::vector<int>>(static_cast<size_t>(2) * capacity, IntHashSet::NULL_POINTER);
    for (int i = 0; i < capacity; ++i) (*d)[2 * i] = IntHashSet::VAL_ABSENT;
    return d;
}

}  // namespace

IntHashSetIterator::IntHashSetIterator(IntHashSet& f) : _f(&f) {
    reset();
}

IntHashSetIterator& IntHashSetIterator::reset() {
    _data = _f->_data;
    _s = _f->_capacity;
    _i = 0;
    _scan();
    return *this;
}

// Stops on the next pair in use, so _i already points at the value to return and hasNext() only
// has to compare.
void IntHashSetIterator::_scan() {
    while (_i < _s && (*_data)[2 * _i] == IntHashSet::VAL_ABSENT) ++_i;
}

// Call only while hasNext() is true; there is no bounds check. The position moves on before the
// value is returned, so the caller may remove that value during the walk.
int IntHashSetIterator::next() {
    const int x = (*_data)[2 * _i];
    ++_i;
    _scan();
    return x;
}

void IntHashSetIterator::remove() {
    throw DsError("unsupported operation");
}

IntHashSet::IntHashSet(int slotCount, int initialCapacity, bool isResizable, int /*maxSize*/) {
    const int capacity = initialCapacity == -1 ? slotCount : initialCapacity;
    checkTableShape("IntHashSet", slotCount, capacity);
    _isResizable = isResizable;
    _reset(slotCount, capacity);
    key = HashKey::next();
}

void IntHashSet::_reset(int slotCount, int capacity) {
    resetBucketsAndFreeList(_hash, slotCount, _next, capacity);
    _data = freshPairs(capacity);
    _mask = slotCount - 1;
    _capacity = capacity;
    _free = _size = _sizeLevel = 0;
}

// The unsigned product wraps instead of overflowing, and the mask keeps its low bits. With 8
// slots, 1 gives 73856093 & 7 = 5, and 9 also lands in 5: values that differ by a multiple of the
// slot count share a bucket.
int IntHashSet::_hashCode(int x) const {
    return static_cast<int>((static_cast<uint32_t>(x) * 73856093u) & static_cast<uint32_t>(_mask));
}

int IntHashSet::getCollisionCount() const {
    const int* d = _data->data();
    int c = 0;
    for (int head : _hash) {
        if (head == EMPTY_SLOT) continue;
        // Counts the pairs behind each head, so a chain of three adds 2.
        for (int j = d[head + 1]; j != NULL_POINTER; j = d[j + 1]) ++c;
    }
    return c;
}

bool IntHashSet::has(const int& x) {
    if (x == VAL_ABSENT) return false;
    const int* d = _data->data();
    for (int j = _hash[_hashCode(x)]; j != NULL_POINTER; j = d[j + 1])
        if (d[j] == x) return true;
    return false;
}

bool IntHashSet::hasFront(int x) {
    if (x == VAL_ABSENT) return false;
    int* d = _data->data();
    const int b = _hashCode(x);
    int prev = NULL_POINTER;
    for (int j = _hash[b]; j != NULL_POINTER; prev = j, j = d[j + 1]) {
        if (d[j] != x) continue;
        if (prev != NULL_POINTER) {
            // Unlinks the pair before its own link is overwritten. Looking up offset 4 in the
            // chain 0, 4, 2 gives 4, 0, 2. The pair keeps its place in the array, so the iteration
            // order stays.
            d[prev + 1] = d[j + 1];
            d[j + 1] = _hash[b];
            _hash[b] = j;
        }
        return true;
    }
    return false;
}

bool IntHashSet::set(const int& x) {
    if (x == VAL_ABSENT) return false;  // the free-pair marker can't be a member
    const int b = _hashCode(x);
    // The search for a duplicate also finds the chain's tail, where the new pair is attached.
    int last = NULL_POINTER;
    {
        const int* d = _data->data();
        for (int j = _hash[b]; j != NULL_POINTER; j = d[j + 1]) {
            if (d[j] == x) return false;
            last = j;
        }
    }
    if (_size == _capacity) {
        if (last != NULL_POINTER && !_isResizable)
            throw DsError("hash set is full (" + std::to_string(_capacity) + ")");
        _expand();
    }
    // Fetched again because _expand() replaces the array. The offset in last is still good, as the
    // old pairs are copied to the same places.
    int* d = _data->data();
    const int p = _free;
    _free = _next[p];
    d[2 * p] = x;
    d[2 * p + 1] = NULL_POINTER;
    if (last == NULL_POINTER)
        _hash[b] = 2 * p;
    else
        d[last + 1] = 2 * p;
    ++_size;
    return true;
}

bool IntHashSet::remove(const int& x) {
    if (x == VAL_ABSENT) return false;
    int* d = _data->data();
    const int b = _hashCode(x);
    int prev = NULL_POINTER;
    for (int j = _hash[b]; j != NULL_POINTER; prev = j, j = d[j + 1]) {
        if (d[j] != x) continue;
        if (prev == NULL_POINTER)
            _hash[b] = d[j + 1];
        else
            d[prev + 1] = d[j + 1];
        // From offset to pair number: offset 6 is pair 3.
        const int p = j / 2;
        _next[p] = _free;
        _free = p;
        d[j] = VAL_ABSENT;
        d[j + 1] = NULL_POINTER;
        --_size;
        // Comes last because it replaces the array d points into. At capacity 16 it halves when
        // the size falls to 4, which leaves 8 pairs with 4 free.
        if (_sizeLevel > 0 && _size == (_capacity >> 2) && _isResizable) _shrink();
        return true;
    }
    return false;
}

// Called only when every pair is in use. Pairs keep their offsets, so heads and links need no
// change, and the first added pair, c, is the next one taken.
void IntHashSet::_expand() {
    ++_sizeLevel;
    const int c = _capacity;
    _capacity = 2 * c;
    auto nd = freshPairs(2 * c);
    std::copy(_data->begin(), _data->end(), nd->begin());
    _data = std::move(nd);
    _next.resize(2 * c);
    linkFreeList(_next, c == 0 ? 0 : c - 1);
    _free = c;
}

// Copies chain after chain in bucket order, so each chain becomes a run of neighbouring pairs and
// later walks follow that order. The values fit, as a quarter of the old capacity goes into half
// of it.
void IntHashSet::_shrink() {
    --_sizeLevel;
    const int n = _capacity >> 1;
    _capacity = n;
    const int* d = _data->data();
    auto nd = freshPairs(n);
    int* e = nd->data();
    int k = 0;
    for (int& head : _hash) {
        if (head == EMPTY_SLOT) continue;
        int j = head;
        head = 2 * k;
        while (j != NULL_POINTER) {
            e[2 * k] = d[j];
            j = d[j + 1];
            // The next pair of the chain is written straight after this one. A chain of two
            // followed by a chain of one gives heads 0 and 4, with links 2, -1 and -1.
            e[2 * k + 1] = j == NULL_POINTER ? NULL_POINTER : 2 * (k + 1);
            ++k;
        }
    }
    _data = std::move(nd);
    _next.assign(n, 0);
    linkFreeList(_next, 0);
    _free = k < n ? k : -1;
}

void IntHashSet::rehash(int slotCount) {
    if (slotCount == getSlotCount()) return;
    checkTableShape("IntHashSet", slotCount, _capacity);
    // Same capacity, so adding the values again never grows it, and _size and _capacity remain
    // right for this set.
    IntHashSet fresh(slotCount, _capacity, true);
    const int* d = _data->data();
    for (int p = 0; p < _capacity; ++p)
        if (d[2 * p] != VAL_ABSENT) fresh.set(d[2 * p]);
    _hash = std::move(fresh._hash);
    _data = std::move(fresh._data);
    _next = std::move(fresh._next);
    _mask = fresh._mask;
    _free = fresh._free;
    // This is 0, so the present capacity becomes the one that halving and a purge will not go
    // below.
    _sizeLevel = fresh._sizeLevel;
}

void IntHashSet::clear(bool purge) {
    if (purge && _sizeLevel > 0) {
        // Undoes all the doublings at once: 8 pairs grown twice to 32 go back to 32 >> 2 = 8.
        _capacity >>= _sizeLevel;
        _sizeLevel = 0;
        _data = freshPairs(_capacity);
        _next.assign(_capacity, 0);
    }
    std::fill(_hash.begin(), _hash.end(), EMPTY_SLOT);
    int* d = _data->data();
    for (int p = 0; p < _capacity; ++p) {
        d[2 * p] = VAL_ABSENT;
        d[2 * p + 1] = NULL_POINTER;
    }
    linkFreeList(_next, 0);
    _free = 0;
    _size = 0;
}

std::vector<int> IntHashSet::toArray() {
    std::vector<int> out;
    out.reserve(_size);
    const int* d = _data->data();
    for (int p = 0; p < _capacity; ++p)
        if (d[2 * p] != VAL_ABSENT) out.push_back(d[2 * p]);
    return out;
}

ItrRef<int> IntHashSet::iterator() {
    if (!reuseIterator) return ItrRef<int>(std::make_unique<IntHashSetIterator>(*this));
    if (_iterator)
        _iterator->reset();
    else
        _iterator = std::make_shared<IntHashSetIterator>(*this);
    return ItrRef<int>(_iterator);
}

void IntHashSet::free() {
    // As IntIntHashTable::free: the smallest empty set remains.
    _reset(1, 1);
    // The shared iterator also holds the old pair array, so it is dropped to let that storage go.
    _iterator.reset();
}

std::unique_ptr<IntHashSet> IntHashSet::clone() const {
    std::unique_ptr<IntHashSet> c(new IntHashSet(NoInit{}));
    c->key = HashKey::next();
    c->maxSize = maxSize;
    c->_hash = _hash;
    c->_data = std::make_shared<std::vector<int>>(*_data);
    c->_next = _next;
    c->_mask = _mask;
    c->_capacity = _capacity;
    c->_free = _free;
    c->_size = _size;
    c->_sizeLevel = _sizeLevel;
    c->reuseIterator = false;
    // The copy never halves, and a full copy refuses a value whose bucket already has a chain.
    c->_isResizable = false;
    return c;
}

std::string IntHashSet::toString() {
    using platform::Value;
    std::string s = Printf::format("{ IntHashSet size/capacity: %d/%d, load factor: %.2f }",
                                   {Value(_size), Value(_capacity), Value(getLoadFactor())});
    if (_size == 0) return s;
    s += "\n[\n";
    // With reuseIterator set this restarts the shared iterator, so a call in the middle of a walk
    // disturbs that walk.
    auto it = iterator();
    while (it->hasNext()) s += "  " + std::to_string(it->next()) + "\n";
    return s + "]";
}

}  // namespace zentrel
