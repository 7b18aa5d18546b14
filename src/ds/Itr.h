#pragma once
// The iterator and set interfaces shared by the containers, and the handle through which a
// container hands out an iterator it may or may not keep for reuse.

#include <memory>
#include <vector>

namespace zentrel {

template <class T>
class Itr {
public:
    virtual ~Itr() = default;
    virtual bool hasNext() = 0;
    virtual T next() = 0;
    // The hashed containers' iterators throw DsError("unsupported operation").
    virtual void remove() = 0;
    virtual Itr& reset() = 0;
};

// An iterator as handed out by `iterator()` or `keys()`: a fresh one, or the one shared iterator
// a container keeps when reuseIterator is set.
template <class T>
class ItrRef {
public:
    explicit ItrRef(std::shared_ptr<Itr<T>> p) : _p(std::move(p)) {}
    Itr<T>* operator->() const { return _p.get(); }
    Itr<T>& operator*() const { return *_p; }
    Itr<T>* get() const { return _p.get(); }

private:
    // Shared, so a handle stays valid when its container drops its shared iterator (free()).
    std::shared_ptr<Itr<T>> _p;
};

// What the set conversions of the tables answer.
template <class T>
class Set {
public:
    virtual ~Set() = default;
    virtual bool has(const T& x) = 0;
    virtual bool set(const T& x) = 0;
    virtual bool contains(const T& x) { return has(x); }
    virtual bool remove(const T& x) = 0;
    virtual void clear(bool purge = false) = 0;
    virtual ItrRef<T> iterator() = 0;
    virtual bool isEmpty() const { return size() == 0; }
    virtual int size() const = 0;
    virtual std::vector<T> toArray() = 0;
};

}  // namespace zentrel
