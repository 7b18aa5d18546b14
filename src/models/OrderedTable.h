#pragma once
// The plain keyed tables of the game data (resources, shapes, behaviour values...). They iterate
// in insertion order, and a replaced entry keeps its place, so "for each resource" walks the
// data files' document order and a later duplicate wins without moving.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentrel {

template <class K, class V>
class OrderedTable {
public:
    using Entry = std::pair<K, V>;

    // Stores v under k; an existing entry is replaced in place.
    V& set(const K& k, V v) {
        auto it = index.find(k);
        if (it != index.end()) {
            entries[it->second].second = std::move(v);
            return entries[it->second].second;
        }
        index.emplace(k, entries.size());
        entries.emplace_back(k, std::move(v));
        return entries.back().second;
    }
    V* find(const K& k) {
        auto it = index.find(k);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    const V* find(const K& k) const {
        auto it = index.find(k);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    bool has(const K& k) const { return index.count(k) != 0; }
    bool remove(const K& k) {
        auto it = index.find(k);
        if (it == index.end()) return false;
        size_t at = it->second;
        index.erase(it);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [key, pos] : index)
            if (pos > at) --pos;
        return true;
    }
    void clear() {
        entries.clear();
        index.clear();
    }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(entries.size());
        for (const auto& e : entries) out.push_back(e.first);
        return out;
    }

private:
    std::vector<Entry> entries;
    std::unordered_map<K, size_t> index;
};

}  // namespace zentrel
