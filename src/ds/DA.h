#pragma once
// Dense array: elements in slots 0 .. size - 1 of a growable backing array, with stack and queue
// ends, insertion and removal by index, search, sorting and shuffling.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ds/ArrayUtil.h"
#include "ds/DsError.h"
#include "ds/HashKey.h"
#include "ds/Itr.h"
#include "ds/Printf.h"
#include "ds/Text.h"

namespace zentrel {

// `compare` of a Comparable element (an object or a pointer to one).
template <class T>
int compareElements(const T& a, const T& b) {
    if constexpr (requires { a.compare(b); }) {
        return a.compare(b);
    } else if constexpr (requires { a->compare(b); }) {
        return a->compare(b);
    } else {
        throw DsError("element is not Comparable");
    }
}

// The copy a Cloneable element makes of itself.
template <class T>
T cloneElement(const T& a) {
    if constexpr (requires {
                      { a.clone() } -> std::convertible_to<T>;
                  }) {
        return a.clone();
    } else {
        throw DsError("element is not Cloneable");
    }
}

template <class T>
class DA;

// Walks the backing array and size taken at creation or at the last reset.
template <class T>
class DAIterator : public Itr<T> {
public:
    explicit DAIterator(DA<T>& f) : _f(&f) { reset(); }
    DAIterator& reset() override {
        _a = _f->_a;
        _s = _f->_size;
        _i = 0;
        return *this;
    }
    bool hasNext() override { return _i < _s; }
    T next() override {
        const int i = _i++;
        return i < static_cast<int>(_a->size()) ? (*_a)[i] : T{};
    }
    // Removes the element next() gave last; the walk goes on with the one after it.
    void remove() override {
        _f->removeAt(_i - 1);
        --_i;
        --_s;
    }

private:
    DA<T>* _f;
    std::shared_ptr<std::vector<T>> _a;
    int _i = 0;
    int _s = 0;
};

template <class T>
class DA {
public:
    using Comparator = std::function<int(const T&, const T&)>;
    using Copier = std::function<T(const T&)>;

    explicit DA(int reservedSize = 0, int /*maxSize*/ = -1)
        : key(HashKey::next()), _a(std::make_shared<std::vector<T>>(reservedSize > 0 ? reservedSize : 0)) {}
    DA(const DA&) = delete;
    DA& operator=(const DA&) = delete;

    int key;
    int maxSize = -1;
    bool reuseIterator = false;

    // Backing array shorter than the size or not: releases the slots past the size.
    void pack() {
        if (static_cast<int>(_a->size()) == _size) return;
        auto fresh =
            std::make_shared<std::vector<T>>(_a->begin(), _a->begin() + std::min<size_t>(_size, _a->size()));
        fresh->resize(_size);
        for (size_t i = _size; i < _a->size(); ++i) (*_a)[i] = T{};
        _a = std::move(fresh);
    }
    // Room for x elements; a request below the size is ignored, so no element is lost.
    void reserve(int x) {
        if (x <= _size) return;
        auto fresh = std::make_shared<std::vector<T>>(x);
        for (int i = 0; i < _size; ++i) (*fresh)[i] = __get(i);
        _a = std::move(fresh);
    }
    void trim(int x) { _size = x < 0 ? 0 : x; }
    T get(int i) const { return __get(i); }
    T getNext(int i) const { return __get(i + 1 == _size ? 0 : i + 1); }
    T getPrev(int i) const { return __get(i == 0 ? _size - 1 : i - 1); }
    // Writes slot i; past the end the size grows to i + 1 (the slots between read as empty).
    void set(int i, const T& x) {
        if (i < 0) return;
        __set(i, x);
        if (i >= _size) _size = i + 1;
    }
    void swp(int i, int j) {
        T t = get(i);
        set(i, get(j));
        set(j, t);
    }
    void cpy(int i, int j) { set(i, get(j)); }
    T front() const { return __get(0); }
    T back() const { return __get(_size - 1); }
    T popBack() {
        if (_size == 0) return T{};
        return __get(--_size);
    }
    void pushBack(const T& x) { __set(_size++, x); }
    T popFront() {
        if (_size == 0) return T{};
        T x = __get(0);
        for (int i = 1; i < _size; ++i) __set(i - 1, __get(i));
        --_size;
        return x;
    }
    void pushFront(const T& x) { insertAt(0, x); }
    void insertAt(int i, const T& x) {
        for (int j = _size; j > i; --j) __set(j, __get(j - 1));
        __set(i, x);
        ++_size;
    }
    T removeAt(int i) {
        T x = __get(i);
        for (int j = i + 1; j < _size; ++j) __set(j - 1, __get(j));
        if (_size > 0) --_size;
        return x;
    }
    // Moves the last element into slot i (order not kept).
    void swapPop(int i) {
        if (_size == 0) return;
        --_size;
        __set(i, __get(_size));
    }
    // Removes elements i .. i + n - 1, appending them to output when given; returns output.
    DA* removeRange(int i, int n, DA* output = nullptr) {
        if (output)
            for (int j = 0; j < n; ++j) output->pushBack(__get(i + j));
        for (int j = i + n; j < _size; ++j) __set(j - n, __get(j));
        _size = std::max(0, _size - n);
        return output;
    }
    // Appends x's elements to this array and returns it.
    DA& concat(const DA& x) {
        const int n = x._size;
        for (int i = 0; i < n; ++i) pushBack(x.__get(i));
        return *this;
    }
    // A new array holding this array's elements followed by x's; this one is unchanged.
    std::unique_ptr<DA> concatCopy(const DA& x) const {
        auto c = std::make_unique<DA>();
        for (int i = 0; i < _size; ++i) c->pushBack(__get(i));
        for (int i = 0; i < x._size; ++i) c->pushBack(x.__get(i));
        return c;
    }
    int indexOf(const T& x, int from = 0, bool binarySearch = false,
                const Comparator& comparator = nullptr) const {
        if (_size == 0) return -1;
        if (!binarySearch) {
            for (int i = from < 0 ? 0 : from; i < _size; ++i)
                if (__get(i) == x) return i;
            return -1;
        }
        if (comparator) return ArrayUtil::bsearchComparator(*_a, x, from, _size - 1, comparator);
        int lo = from, hi = _size;
        while (lo < hi) {
            const int mid = lo + ((hi - lo) >> 1);
            if (compareElements(__get(mid), x) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < _size && compareElements(__get(lo), x) == 0) return lo;
        return ~lo;
    }
    int lastIndexOf(const T& x, int from = -1) const {
        if (_size == 0) return -1;
        if (from < 0) from += _size;
        if (from >= _size) from = _size - 1;
        for (int i = from; i >= 0; --i)
            if (__get(i) == x) return i;
        return -1;
    }
    void reverse() {
        if (static_cast<int>(_a->size()) > _size) _a->resize(_size);
        std::reverse(_a->begin(), _a->end());
    }
    template <class Make>
    void assign(Make make, int n = 0) {
        if (n < 1)
            n = _size;
        else
            _size = n;
        for (int i = 0; i < n; ++i) __set(i, T(make()));
    }
    DA& fill(const T& x, int n = 0) {
        if (n <= 0)
            n = _size;
        else
            _size = n;
        for (int i = 0; i < n; ++i) __set(i, x);
        return *this;
    }
    void memmove(int destination, int source, int n) { ArrayUtil::memmove(*_a, destination, source, n); }
    std::string join(const std::string& x) const {
        std::string s;
        for (int i = 0; i < _size; ++i) {
            if (i > 0) s += x;
            s += dsText(__get(i));
        }
        return s;
    }
    // Ascending in cmp's sense; without cmp the elements' own compare. count -1 means size - first.
    void sort(const Comparator& cmp = nullptr, bool useInsertionSort = false, int first = 0, int count = -1) {
        if (_size <= 1) return;
        if (count == -1) count = _size - first;
        if (cmp) {
            if (useInsertionSort)
                _insertionSort(first, count, cmp);
            else
                _quickSort(first, count, cmp);
        } else {
            const Comparator own = [](const T& a, const T& b) { return compareElements(a, b); };
            if (useInsertionSort)
                _insertionSort(first, count, own);
            else
                _quickSort(first, count, own);
        }
    }
    bool inRange(int i) const { return i >= 0 && i < _size; }
    std::vector<T>& getArray() { return *_a; }
    const std::vector<T>& getArray() const { return *_a; }
    void free() {
        std::fill(_a->begin(), _a->end(), T{});
        _a = std::make_shared<std::vector<T>>();
        _iterator.reset();
        _size = 0;
    }
    bool contains(const T& x) const {
        for (int i = 0; i < _size; ++i)
            if (__get(i) == x) return true;
        return false;
    }
    // Removes every element equal to x, keeping the order of the others.
    bool remove(const T& x) {
        int k = 0;
        for (int i = 0; i < _size; ++i) {
            T e = __get(i);
            if (!(e == x)) __set(k++, e);
        }
        const bool changed = k != _size;
        _size = k;
        return changed;
    }
    void clear(bool purge = false) {
        if (purge) std::fill(_a->begin(), _a->end(), T{});
        _size = 0;
    }
    ItrRef<T> iterator() {
        if (!reuseIterator) return ItrRef<T>(std::make_unique<DAIterator<T>>(*this));
        if (_iterator)
            _iterator->reset();
        else
            _iterator = std::make_shared<DAIterator<T>>(*this);
        return ItrRef<T>(_iterator);
    }
    int size() const { return _size; }
    bool isEmpty() const { return _size == 0; }
    std::vector<T> toArray() const {
        std::vector<T> out(_size);
        for (int i = 0; i < _size; ++i) out[i] = __get(i);
        return out;
    }
    std::unique_ptr<DA> clone(bool assign = true, const Copier& copier = nullptr) const {
        auto c = std::make_unique<DA>(_size);
        for (int i = 0; i < _size; ++i) {
            const T e = __get(i);
            (*c->_a)[i] = assign ? e : (copier ? copier(e) : cloneElement(e));
        }
        c->_size = _size;
        return c;
    }
    // Uniform shuffle of the elements in use; rval supplies the random numbers when given.
    void shuffle(const std::vector<double>* rval = nullptr) {
        if (static_cast<int>(_a->size()) < _size) _a->resize(_size);
        std::vector<T> elems(_a->begin(), _a->begin() + _size);
        ArrayUtil::shuffle(elems, rval);
        std::copy(elems.begin(), elems.end(), _a->begin());
    }
    std::string toString() const {
        std::string s = "{ DA size: " + std::to_string(_size) + " }";
        if (_size == 0) return s;
        s += "\n[\n";
        for (int i = 0; i < _size; ++i)
            s += Printf::format("  %4d -> %s\n", {platform::Value(i), platform::Value(dsText(__get(i)))});
        return s + "]";
    }

    void _quickSort(int first, int k, const Comparator& cmp) {
        ArrayUtil::quickSortBy(
            first, k, [this](int i) { return __get(i); }, [this](int i, const T& x) { __set(i, x); }, cmp);
    }
    void _insertionSort(int first, int k, const Comparator& cmp) {
        ArrayUtil::insertionSortBy(
            first, k, [this](int i) { return __get(i); }, [this](int i, const T& x) { __set(i, x); }, cmp);
    }

    T __get(int i) const { return ArrayUtil::read(*_a, i); }
    void __set(int i, const T& x) { ArrayUtil::write(*_a, i, x); }
    void __cpy(int i, int j) { __set(i, __get(j)); }

private:
    friend class DAIterator<T>;
    std::shared_ptr<std::vector<T>> _a;
    int _size = 0;
    std::shared_ptr<DAIterator<T>> _iterator;
};

}  // namespace zentrel
