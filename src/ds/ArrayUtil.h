#pragma once
// Static helpers over plain growable arrays (std::vector): a write at or past the end extends the
// array, a read past the end (or before the start) gives the element type's empty value.

#include <functional>
#include <utility>
#include <vector>

namespace zentrel {

class ArrayUtil {
public:
    using FloatComparator = std::function<int(double, double)>;

    template <class T>
    static T read(const std::vector<T>& a, int i) {
        return i >= 0 && i < static_cast<int>(a.size()) ? a[i] : T{};
    }
    // Writes a[i], extending the array to i + 1 when needed; a negative index writes nothing.
    template <class T>
    static void write(std::vector<T>& a, int i, T x) {
        if (i < 0) return;
        if (i >= static_cast<int>(a.size())) a.resize(i + 1);
        a[i] = std::move(x);
    }

    template <class T>
    static std::vector<T> alloc(int x) {
        return std::vector<T>(x > 0 ? x : 0);
    }
    template <class T>
    static std::vector<T>& shrink(std::vector<T>& a, int x) {
        a.resize(x > 0 ? x : 0);
        return a;
    }
    // src[min .. max - 1] into dst[0 ..]; max -1 means src's length.
    template <class T>
    static std::vector<T>& copy(const std::vector<T>& src, std::vector<T>& dst, int min = 0, int max = -1) {
        if (max == -1) max = static_cast<int>(src.size());
        for (int i = min; i < max; ++i) write(dst, i - min, read(src, i));
        return dst;
    }
    template <class T>
    static void fill(std::vector<T>& dst, const T& x, int n = -1) {
        if (n == -1) n = static_cast<int>(dst.size());
        for (int i = 0; i < n; ++i) write(dst, i, x);
    }
    // Each a[i], i < n, gets a new instance from make(); n -1 means a's length.
    template <class T, class Make>
    static void assign(std::vector<T>& a, Make make, int n = -1) {
        if (n == -1) n = static_cast<int>(a.size());
        for (int i = 0; i < n; ++i) write(a, i, T(make()));
    }
    // Moves n elements from source to destination within a; overlapping ranges move correctly.
    template <class T>
    static void memmove(std::vector<T>& a, int destination, int source, int n) {
        if (destination == source) return;
        if (destination < source) {
            for (int i = 0; i < n; ++i) write(a, destination + i, read(a, source + i));
        } else {
            for (int i = n - 1; i >= 0; --i) write(a, destination + i, read(a, source + i));
        }
    }

    // Binary search in the sorted slice a[min .. max] (max inclusive): the lowest index of an equal
    // element, or the complement (-lo - 1) of the insertion point.
    template <class T, class Cmp>
    static int bsearchComparator(const std::vector<T>& a, const T& x, int min, int max, Cmp comparator) {
        int lo = min, hi = max + 1;
        while (lo < hi) {
            const int mid = lo + ((hi - lo) >> 1);
            if (comparator(read(a, mid), x) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo <= max && comparator(read(a, lo), x) == 0) return lo;
        return ~lo;
    }
    static int bsearchInt(const std::vector<int>& a, int x, int min, int max) {
        return bsearchComparator(a, x, min, max, [](int e, int v) { return e < v ? -1 : (e == v ? 0 : 1); });
    }
    static int bsearchFloat(const std::vector<double>& a, double x, int min, int max) {
        return bsearchComparator(a, x, min, max,
                                 [](double e, double v) { return e < v ? -1 : (e == v ? 0 : 1); });
    }

    // A uniform random number in [0, 1).
    static double random();

    // Uniform in-place shuffle (Fisher-Yates). The random numbers are taken from rval in turn when
    // it is given (0.0 past its end), otherwise from random().
    template <class T>
    static void shuffle(std::vector<T>& a, const std::vector<double>* rval = nullptr) {
        size_t k = 0;
        for (int s = static_cast<int>(a.size()) - 1; s >= 1; --s) {
            double r = rval ? (k < rval->size() ? (*rval)[k] : 0.0) : random();
            ++k;
            int i = static_cast<int>(r * (s + 1));
            if (i < 0) i = 0;
            if (i > s) i = s;
            std::swap(a[s], a[i]);
        }
    }

    static void sortRange(std::vector<double>& a, const FloatComparator& cmp, bool useInsertionSort,
                          int first, int count) {
        if (a.size() <= 1) return;
        if (useInsertionSort)
            _insertionSort(a, first, count, cmp);
        else
            _quickSort(a, first, count, cmp);
    }

    // All n! permutations of 1 .. n, each differing from the one before by one exchange.
    static std::vector<std::vector<int>> quickPerm(int n);

    template <class T>
    static bool equals(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }

    // The first n elements of a in chunks of k (the last one may be shorter).
    template <class T>
    static std::vector<std::vector<T>> split(const std::vector<T>& a, int n, int k) {
        std::vector<std::vector<T>> out;
        if (k <= 0) return out;
        for (int i = 0; i < n; ++i) {
            const size_t c = static_cast<size_t>(i / k);
            if (c >= out.size()) out.emplace_back();
            out[c].push_back(read(a, i));
        }
        return out;
    }

    // Stable insertion sort of a[first .. first + k - 1], generic over the element and the comparison.
    template <class Get, class Put, class Cmp>
    static void insertionSortBy(int first, int k, Get get, Put put, Cmp cmp) {
        for (int i = first + 1; i < first + k; ++i) {
            auto x = get(i);
            int j = i;
            while (j > first && cmp(get(j - 1), x) > 0) {
                put(j, get(j - 1));
                --j;
            }
            put(j, x);
        }
    }
    // Median-of-three quicksort of the k elements from first; not stable.
    template <class Get, class Put, class Cmp>
    static void quickSortBy(int first, int k, Get get, Put put, Cmp cmp) {
        if (k < 2) return;
        const int last = first + k - 1;
        const int middle = first + (k >> 1);
        auto t0 = get(first), t1 = get(middle), t2 = get(last);
        int pivotIndex;
        if (cmp(t0, t2) < 0 && cmp(t0, t1) < 0)
            pivotIndex = cmp(t1, t2) < 0 ? middle : last;
        else if (cmp(t1, t0) < 0 && cmp(t1, t2) < 0)
            pivotIndex = cmp(t0, t2) < 0 ? first : last;
        else
            pivotIndex = cmp(t2, t0) < 0 ? middle : first;
        auto pivot = get(pivotIndex);
        put(pivotIndex, get(first));
        int lo = first, hi = last;
        while (lo < hi) {
            while (cmp(pivot, get(hi)) < 0 && lo < hi) --hi;
            if (hi != lo) {
                put(lo, get(hi));
                ++lo;
            }
            while (cmp(pivot, get(lo)) > 0 && lo < hi) ++lo;
            if (hi != lo) {
                put(hi, get(lo));
                --hi;
            }
        }
        put(lo, pivot);
        quickSortBy(first, lo - first, get, put, cmp);
        quickSortBy(lo + 1, last - lo, get, put, cmp);
    }

    static void _insertionSort(std::vector<double>& a, int first, int k, const FloatComparator& cmp) {
        insertionSortBy(
            first, k, [&](int i) { return read(a, i); }, [&](int i, double x) { write(a, i, x); }, cmp);
    }
    static void _quickSort(std::vector<double>& a, int first, int k, const FloatComparator& cmp) {
        quickSortBy(
            first, k, [&](int i) { return read(a, i); }, [&](int i, double x) { write(a, i, x); }, cmp);
    }
};

}  // namespace zentrel
