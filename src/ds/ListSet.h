#pragma once
// A set of values of any kind kept in insertion order in a dense array; membership is a linear
// scan by value equality. Serves the small sets the tables' conversions build.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ds/DA.h"
#include "ds/HashKey.h"
#include "ds/Itr.h"
#include "ds/Text.h"

namespace zentrel {

template <class T>
class ListSet : public Set<T> {
public:
    using Copier = std::function<T(const T&)>;

    ListSet() : _a(std::make_unique<DA<T>>()), key(HashKey::next()) {}
    ListSet(const ListSet&) = delete;
    ListSet& operator=(const ListSet&) = delete;

private:
    std::unique_ptr<DA<T>> _a;

public:
    int key;
    bool reuseIterator = false;

    bool has(const T& x) override { return _a->contains(x); }
    bool set(const T& x) override {
        if (_a->contains(x)) return false;
        _a->pushBack(x);
        return true;
    }
    // Adds x's elements in x's order: the elements themselves with assign, else copier(e), else
    // each element's own clone().
    void merge(Set<T>& x, bool assign, const Copier& copier = nullptr) {
        auto it = x.iterator();
        while (it->hasNext()) {
            const T e = it->next();
            set(assign ? e : (copier ? copier(e) : cloneElement(e)));
        }
    }
    // Releases the elements; the set is empty afterwards.
    void free() { _a->free(); }
    bool remove(const T& x) override { return _a->remove(x); }
    // purge releases every slot of the storage; the storage is not shrunk.
    void clear(bool purge = false) override { _a->clear(purge); }
    ItrRef<T> iterator() override {
        _a->reuseIterator = reuseIterator;
        return _a->iterator();
    }
    int size() const override { return _a->size(); }
    std::vector<T> toArray() override { return _a->toArray(); }
    std::unique_ptr<ListSet> clone(bool assign = true, const Copier& copier = nullptr) const {
        std::unique_ptr<ListSet> c(new ListSet(NoInit{}));
        c->key = HashKey::next();
        c->_a = _a->clone(assign, copier);
        return c;
    }
    std::string toString() const {
        std::string s = "{ ListSet size: " + std::to_string(_a->size()) + " }";
        if (_a->size() == 0) return s;
        s += "\n[\n";
        for (int i = 0; i < _a->size(); ++i) s += "  " + dsText(_a->get(i)) + "\n";
        return s + "]";
    }
    // The storage, for inspection.
    const std::vector<T>& storage() const { return _a->getArray(); }

private:
    struct NoInit {};
    explicit ListSet(NoInit) : key(0) {}
};

}  // namespace zentrel
