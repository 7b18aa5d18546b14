/*
 * Keeps int pairs in flat arrays and lets one key own several pairs. Pair p fills elements 3p to
 * 3p+2; bucket heads and chain links are such element offsets, while the free list holds plain
 * pair numbers. Lookups hash the key and follow its chain. Insertions walk to the chain's tail and
 * hand it to _addPair, and removals hand the pair and its predecessor to _unlinkAndFree; these two
 * trigger growing and shrinking. Iterators and array conversions ignore the chains and go by pair
 * number, skipping pairs whose value is VAL_ABSENT, the mark of a free pair.
 */
#include "ds/IntIntHashTable.h"

#include <cstdint>

#include "ds/DsError.h"
#include "ds/FreeList.h"
#include "ds/HashKey.h"
#include "ds/IntHashSet.h"
#include "ds/Printf.h"

namespace zentrel {

namespace {

std::shared_ptr<std::vector<int>> freshTriples(int capacity) {
    auto d = std::make_shared<std::vector<int>>(static_cast<size_t>(3) * capacity, 0);
    for (int i = 0; i < capacity; ++i) {
        (*d)[3 * i + 1] = IntIntHashTable::VAL_ABSENT;
        (*d)[3 * i + 2] = IntIntHashTable::NULL_POINTER;
    }
    return d;
}

}  // namespace

// ---- iterators ----

IntIntHashTableKeyIterator::IntIntHashTableKeyIterator(IntIntHashTable& f) : _f(&f) {
    reset();
}

IntIntHashTableKeyIterator& IntIntHashTableKeyIterator::reset() {
    _data = _f->_data;
    _s = _f->_capacity;
    _i = 0;
    // Must come last: hasNext() only compares _i with _s, so _i has to rest on a used pair or at
    // the end already.
    _scan();
    return *this;
}

void IntIntHashTableKeyIterator::_scan() {
    while (_i < _s && (*_data)[3 * _i + 1] == IntIntHashTable::VAL_ABSENT) ++_i;
}

// Needs hasNext() to be true, as the index is not checked here.
int IntIntHashTableKeyIterator::next() {
    const int x = (*_data)[3 * _i];
    ++_i;
    _scan();
    return x;
}

void IntIntHashTableKeyIterator::remove() {
    throw DsError("unsupported operation");
}

int IntIntHashTableValIterator::next() {
    const int x = (*_data)[3 * _i + 1];
    ++_i;
    _scan();
    return x;
}

// ---- table ----

IntIntHashTable::IntIntHashTable(int slotCount, int initialCapacity, bool isResizable, int /*maxSize*/) {
    const int capacity = initialCapacity == -1 ? slotCount : initialCapacity;
    checkTableShape("IntIntHashTable", slotCount, capacity);
    _isResizable = isResizable;
    maxSize = -1;
    _reset(slotCount, capacity);
    key = HashKey::next();
    reuseIterator = false;
}

// Masking works as a modulus because the slot count is a power of two. With 8 slots, keys 3 and 11
// both land in bucket 7, since only the low bits count.
int IntIntHashTable::_hashCode(int x) const {
    // Unsigned, so the product wraps as the bucket rule requires instead of overflowing.
    return static_cast<int>((static_cast<uint32_t>(x) * 73856093u) & static_cast<uint32_t>(_mask));
}

// Counts the pairs behind the first one of each chain: chains of 3 and 1 pairs give 2.
int IntIntHashTable::getCollisionCount() const {
    const int* d = _data->data();
    int c = 0;
    for (int head : _hash) {
        if (head == EMPTY_SLOT) continue;
        for (int j = d[head + 2]; j != NULL_POINTER; j = d[j + 2]) ++c;
    }
    return c;
}

int IntIntHashTable::_findFirst(int k) const {
    const int* d = _data->data();
    for (int j = _hash[_hashCode(k)]; j != NULL_POINTER; j = d[j + 2])
        if (d[j] == k) return j;
    return NULL_POINTER;
}

int IntIntHashTable::get(int k) const {
    const int j = _findFirst(k);
    return j == NULL_POINTER ? VAL_ABSENT : (*_data)[j + 1];
}

bool IntIntHashTable::hasKey(int k) const {
    return _findFirst(k) != NULL_POINTER;
}

int IntIntHashTable::count(int k) const {
    const int* d = _data->data();
    int c = 0;
    for (int j = _hash[_hashCode(k)]; j != NULL_POINTER; j = d[j + 2])
        if (d[j] == k) ++c;
    return c;
}

// Values come in chain order. The vector is never shortened, so only the returned number of
// elements is valid: with 5 elements in out and 2 pairs found, elements 2 to 4 keep their old
// contents.
int IntIntHashTable::getAll(int k, std::vector<int>& out) const {
    const int* d = _data->data();
    int n = 0;
    for (int j = _hash[_hashCode(k)]; j != NULL_POINTER; j = d[j + 2]) {
        if (d[j] != k) continue;
        if (n < static_cast<int>(out.size()))
            out[n] = d[j + 1];
        else
            out.push_back(d[j + 1]);
        ++n;
    }
    return n;
}

int IntIntHashTable::getFront(int k) {
    int* d = _data->data();
    const int b = _hashCode(k);
    int prev = NULL_POINTER;
    for (int j = _hash[b]; j != NULL_POINTER; prev = j, j = d[j + 2]) {
        if (d[j] != k) continue;
        // With a predecessor, the pair is cut out and put before the old head: a, b, c becomes c,
        // a, b. It was already the key's first pair, so get() still gives the same answer, and no
        // pair changes its place in the array.
        if (prev != NULL_POINTER) {
            d[prev + 2] = d[j + 2];
            d[j + 2] = _hash[b];
            _hash[b] = j;
        }
        return d[j + 1];
    }
    return VAL_ABSENT;
}

// last must be the offset of the tail of k's chain, or NULL_POINTER when the bucket is empty.
// Being an offset, it stays valid when _expand replaces the array.
void IntIntHashTable::_addPair(int k, int val, int last) {
    // A table that may not grow still grows when full, rather than take a pair from an empty
    // free list: nothing is lost and no memory outside the arrays is touched.
    if (_size == _capacity) _expand();
    // Fetched only after the possible _expand, which would leave an earlier pointer on the old
    // array.
    int* d = _data->data();
    const int p = _free;
    _free = _next[p];
    d[3 * p] = k;
    d[3 * p + 1] = val;
    d[3 * p + 2] = NULL_POINTER;
    if (last == NULL_POINTER)
        _hash[_hashCode(k)] = 3 * p;
    else
        d[last + 2] = 3 * p;
    ++_size;
}

// Walks the whole chain even after a match, because the new pair goes behind the tail; that keeps
// the key's older pairs ahead of it for get().
bool IntIntHashTable::set(int k, int val) {
    const int* d = _data->data();
    bool had = false;
    int last = NULL_POINTER;
    for (int j = _hash[_hashCode(k)]; j != NULL_POINTER; j = d[j + 2]) {
        if (d[j] == k) had = true;
        last = j;
    }
    _addPair(k, val, last);
    return !had;
}

bool IntIntHashTable::setIfAbsent(int k, int val) {
    const int* d = _data->data();
    int last = NULL_POINTER;
    for (int j = _hash[_hashCode(k)]; j != NULL_POINTER; j = d[j + 2]) {
        if (d[j] == k) return false;
        last = j;
    }
    _addPair(k, val, last);
    return true;
}

// Changes the key's first pair only, in place, so neither the size nor any link moves.
bool IntIntHashTable::remap(int k, int val) {
    const int j = _findFirst(k);
    if (j == NULL_POINTER) return false;
    (*_data)[j + 1] = val;
    return true;
}

// prev is the offset of the pair before j in bucket b's chain, or NULL_POINTER when j is the head.
// The array may be replaced before this returns, so callers must not use their data pointer or
// offsets afterwards.
void IntIntHashTable::_unlinkAndFree(int b, int prev, int j) {
    int* d = _data->data();
    if (prev == NULL_POINTER)
        _hash[b] = d[j + 2];
    else
        d[prev + 2] = d[j + 2];
    const int p = j / 3;
    // The freed pair goes to the front of the free list, so the next insertion reuses it first.
    _next[p] = _free;
    _free = p;
    d[j + 1] = VAL_ABSENT;
    d[j + 2] = NULL_POINTER;
    --_size;
    // Shrinks at a quarter full, not half, which leaves room before the next growth: 16 pairs
    // shrink to 8 when 4 are in use. A _sizeLevel of 0 stops it from going below the starting
    // capacity.
    if (_sizeLevel > 0 && _size == (_capacity >> 2) && _isResizable) _shrink();
}

int IntIntHashTable::extract(int k) {
    const int* d = _data->data();
    const int b = _hashCode(k);
    int prev = NULL_POINTER;
    for (int j = _hash[b]; j != NULL_POINTER; prev = j, j = d[j + 2]) {
        if (d[j] != k) continue;
        // Read before unlinking, which overwrites the value with VAL_ABSENT.
        const int val = d[j + 1];
        _unlinkAndFree(b, prev, j);
        return val;
    }
    return VAL_ABSENT;
}

bool IntIntHashTable::clr(int k) {
    const int* d = _data->data();
    const int b = _hashCode(k);
    int prev = NULL_POINTER;
    for (int j = _hash[b]; j != NULL_POINTER; prev = j, j = d[j + 2]) {
        if (d[j] != k) continue;
        _unlinkAndFree(b, prev, j);
        return true;
    }
    return false;
}

bool IntIntHashTable::removePair(int k, int val) {
    const int* d = _data->data();
    const int b = _hashCode(k);
    int prev = NULL_POINTER;
    for (int j = _hash[b]; j != NULL_POINTER; prev = j, j = d[j + 2]) {
        if (d[j] != k || d[j + 1] != val) continue;
        _unlinkAndFree(b, prev, j);
        return true;
    }
    return false;
}

bool IntIntHashTable::has(int val) const {
    if (val == VAL_ABSENT) return false;  // the free-pair marker is never a stored value
    const int* d = _data->data();
    for (int p = 0; p < _capacity; ++p)
        if (d[3 * p + 1] == val) return true;
    return false;
}

bool IntIntHashTable::remove(int val) {
    if (val == VAL_ABSENT) return false;
    // Keys are gathered first because a removal can shrink the table and renumber the pairs during
    // the scan. A key holding val twice is noted twice, so both pairs go.
    std::vector<int> noted;
    const int* d = _data->data();
    for (int p = 0; p < _capacity; ++p)
        if (d[3 * p + 1] == val) noted.push_back(d[3 * p]);
    if (noted.empty()) return false;
    // Each removal takes the pair that holds val, not merely the key's first pair.
    for (int k : noted) removePair(k, val);
    return true;
}

// Runs only when every pair is in use, so the free list restarts at the first new pair: growing
// from 4 to 8 makes pair 4 the next one taken. The bucket count stays the same, so chains just get
// longer.
void IntIntHashTable::_expand() {
    ++_sizeLevel;
    const int c = _capacity;
    _capacity = 2 * c;
    auto nd = freshTriples(2 * c);
    // Copying to the same positions keeps all bucket heads and links valid.
    std::copy(_data->begin(), _data->end(), nd->begin());
    _data = std::move(nd);
    _next.resize(2 * c);
    linkFreeList(_next, c == 0 ? 0 : c - 1);
    _free = c;
}

// Packs the pairs chain by chain in bucket order. Order within a chain survives, but pair numbers
// change, and with them the iteration order.
void IntIntHashTable::_shrink() {
    --_sizeLevel;
    const int n = _capacity >> 1;
    _capacity = n;
    const int* d = _data->data();
    auto nd = freshTriples(n);
    int* e = nd->data();
    int k = 0;
    for (int& head : _hash) {
        if (head == EMPTY_SLOT) continue;
        int j = head;
        head = 3 * k;
        while (j != NULL_POINTER) {
            e[3 * k] = d[j];
            e[3 * k + 1] = d[j + 1];
            j = d[j + 2];
            // The rest of the chain is written right behind this pair, so the link is simply the
            // next offset, 3 * (k + 1).
            e[3 * k + 2] = j == NULL_POINTER ? NULL_POINTER : 3 * (k + 1);
            ++k;
        }
    }
    _data = std::move(nd);
    _next.assign(n, 0);
    linkFreeList(_next, 0);
    _free = k < n ? k : -1;
}

void IntIntHashTable::rehash(int slotCount) {
    if (slotCount == getSlotCount()) return;
    checkTableShape("IntIntHashTable", slotCount, _capacity);
    // Same capacity as this table, so refilling it never grows it, and _capacity and _size need no
    // update below.
    IntIntHashTable fresh(slotCount, _capacity, true);
    const int* d = _data->data();
    // Reinserts by pair number, not chain order, so pairs sharing a key end up ordered by their
    // place in the array.
    for (int p = 0; p < _capacity; ++p)
        if (d[3 * p + 1] != VAL_ABSENT) fresh.set(d[3 * p], d[3 * p + 1]);
    _hash = std::move(fresh._hash);
    _data = std::move(fresh._data);
    _next = std::move(fresh._next);
    _mask = fresh._mask;
    _free = fresh._free;
    // This is 0, so the present capacity becomes the floor for later shrinking and for
    // clear(true).
    _sizeLevel = fresh._sizeLevel;
}

void IntIntHashTable::clear(bool purge) {
    if (purge && _sizeLevel > 0) {
        // Each level stands for one doubling, so the shift undoes them all: 32 at level 2 returns
        // to 8.
        _capacity >>= _sizeLevel;
        _sizeLevel = 0;
        _data = freshTriples(_capacity);
        _next.assign(_capacity, 0);
    }
    std::fill(_hash.begin(), _hash.end(), EMPTY_SLOT);
    int* d = _data->data();
    for (int p = 0; p < _capacity; ++p) {
        d[3 * p + 1] = VAL_ABSENT;
        d[3 * p + 2] = NULL_POINTER;
    }
    linkFreeList(_next, 0);
    _free = 0;
    _size = 0;
}

std::vector<int> IntIntHashTable::toArray() const {
    std::vector<int> out;
    out.reserve(_size);
    const int* d = _data->data();
    for (int p = 0; p < _capacity; ++p)
        if (d[3 * p + 1] != VAL_ABSENT) out.push_back(d[3 * p + 1]);
    return out;
}

// Yields one entry per pair, so a key with several pairs repeats. Entry i belongs to the same pair
// as entry i of toArray().
std::vector<int> IntIntHashTable::toKeyArray() const {
    std::vector<int> out;
    out.reserve(_size);
    const int* d = _data->data();
    for (int p = 0; p < _capacity; ++p)
        if (d[3 * p + 1] != VAL_ABSENT) out.push_back(d[3 * p]);
    return out;
}

std::unique_ptr<DA<int>> IntIntHashTable::toKeyDA() const {
    auto a = std::make_unique<DA<int>>(_size);
    for (int k : toKeyArray()) a->pushBack(k);
    return a;
}

std::unique_ptr<Set<int>> IntIntHashTable::toKeySet() const {
    auto s = std::make_unique<IntHashSet>(_capacity);
    for (int k : toKeyArray()) s->set(k);
    return s;
}

std::unique_ptr<Set<int>> IntIntHashTable::toValSet() const {
    auto s = std::make_unique<IntHashSet>(_capacity);
    for (int v : toArray()) s->set(v);
    return s;
}

ItrRef<int> IntIntHashTable::keys() {
    return ItrRef<int>(std::make_unique<IntIntHashTableKeyIterator>(*this));
}

ItrRef<int> IntIntHashTable::iterator() {
    if (!reuseIterator) return ItrRef<int>(std::make_unique<IntIntHashTableValIterator>(*this));
    // Every caller shares this iterator while reuseIterator is set, so asking again restarts a
    // walk still in progress.
    if (_iterator)
        _iterator->reset();
    else
        _iterator = std::make_shared<IntIntHashTableValIterator>(*this);
    return ItrRef<int>(_iterator);
}

void IntIntHashTable::_reset(int slotCount, int capacity) {
    resetBucketsAndFreeList(_hash, slotCount, _next, capacity);
    _data = freshTriples(capacity);
    // Correct as a bit mask only for a power of two, which the constructor and rehash check
    // through checkTableShape.
    _mask = slotCount - 1;
    _capacity = capacity;
    _free = _size = _sizeLevel = 0;
}

void IntIntHashTable::free() {
    // The storage goes; what is left is the smallest empty table, so a stray later call finds
    // nothing instead of reading outside the arrays.
    _reset(1, 1);
    // Drops the table's reference to the shared iterator; it does not rewind it. A handle still
    // held outside keeps the object alive.
    _iterator.reset();
}

std::unique_ptr<IntIntHashTable> IntIntHashTable::clone(bool /*assign*/) const {
    std::unique_ptr<IntIntHashTable> c(new IntIntHashTable(NoInit{}));
    c->key = HashKey::next();
    c->maxSize = maxSize;
    c->_hash = _hash;
    // Copies the array itself, as sharing the pointer would let writes in one table show up in the
    // other. Offsets stay valid because the layout is identical.
    c->_data = std::make_shared<std::vector<int>>(*_data);
    c->_next = _next;
    c->_mask = _mask;
    c->_capacity = _capacity;
    c->_free = _free;
    c->_size = _size;
    c->_sizeLevel = _sizeLevel;
    c->reuseIterator = false;
    // Stops removals from shrinking the copy; a full copy still grows in _addPair.
    c->_isResizable = false;
    return c;
}

int dumpKeyWidth(const std::vector<int>& keys) {
    double m = 0;
    for (int k : keys)
        if (k > m) m = k;
    int w = 1;
    while (m != 0) {
        ++w;
        // Truncation drops the fraction so that the loop ends after one pass per digit: 120, 12,
        // 1, 0 gives a width of 4.
        m = static_cast<double>(static_cast<long long>(m / 10));
    }
    return w;
}

std::string IntIntHashTable::toString() {
    using platform::Value;
    std::string s = Printf::format("{ IntIntHashTable size/capacity: %d/%d, load factor: %.2f }",
                                   {Value(_size), Value(_capacity), Value(getLoadFactor())});
    if (_size == 0) return s;
    s += "\n[\n";
    // Builds the column width into the format: a largest key of 12 gives width 3.
    const std::string fmt = "  %- " + std::to_string(dumpKeyWidth(toKeyArray())) + "d -> %d\n";
    auto it = keys();
    while (it->hasNext()) {
        const int k = it->next();
        s += Printf::format(fmt, {Value(k), Value(get(k))});
    }
    return s + "]";
}

}  // namespace zentrel
