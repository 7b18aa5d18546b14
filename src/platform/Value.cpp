/*
 * Implements a dynamically typed value and the insertion-ordered map it uses for maps and records.
 * Containers and functions sit behind shared pointers, and the accessors return a fallback, null
 * or an empty string when the kind doesn't fit. The map scans its entries while it is small and
 * keeps a hash index from key to position once it grows past kScanLimit, so whatever changes the
 * entries must keep that index in step.
 */
#include "platform/Value.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {
// Lookups return references, so a miss needs an object that outlives the call.
const Value& nullValue() {
    static const Value n;
    return n;
}
const std::string& emptyString() {
    static const std::string s;
    return s;
}
}  // namespace

bool ValueMap::has(std::string_view key) const { return position(key) >= 0; }

const Value& ValueMap::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : nullValue();
}

// An empty index means the map is small enough to scan; otherwise the index alone decides, and a
// key missing from it counts as absent.
std::ptrdiff_t ValueMap::position(std::string_view key) const {
    if (!index.empty()) {
        auto it = index.find(key);
        return it == index.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// The pointer leads into the entries themselves, so use it only until an entry is next added or
// removed.
Value* ValueMap::find(std::string_view key) {
    std::ptrdiff_t i = position(key);
    return i < 0 ? nullptr : &entries[static_cast<size_t>(i)].second;
}

const Value* ValueMap::find(std::string_view key) const {
    std::ptrdiff_t i = position(key);
    return i < 0 ? nullptr : &entries[static_cast<size_t>(i)].second;
}

// An existing key keeps its position and only its value changes; a new key goes to the end.
void ValueMap::set(std::string key, Value value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    if (!index.empty()) {
        // The size before the append is the position the new entry will have. The key is copied
        // here because it is moved from only at the end.
        index.emplace(key, entries.size());
    } else if (entries.size() == kScanLimit) {
        // This entry takes the map past the limit, so the index is built now for all the earlier
        // entries and the new one.
        index.reserve(kScanLimit * 2);
        for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
        index.emplace(key, entries.size());
    }
    entries.emplace_back(std::move(key), std::move(value));
}

bool ValueMap::remove(std::string_view key) {
    std::ptrdiff_t found = position(key);
    if (found < 0) return false;
    const auto at = static_cast<size_t>(found);
    // Unindex before erasing: key may view the erased entry's own text.
    if (!index.empty()) index.erase(index.find(key));
    entries.erase(entries.begin() + found);
    // Back within the limit the index is dropped and lookups scan again; the next new key at the
    // limit rebuilds it.
    if (entries.size() <= kScanLimit) {
        index.clear();
    } else {
        // Erasing moved every later entry down by one: after position 3 is removed, the entry once
        // at 4 must be indexed as 3.
        for (size_t i = at; i < entries.size(); ++i) index.find(entries[i].first)->second = i;
    }
    return true;
}

// Both go together, since a leftover index would send lookups to entries that are gone.
void ValueMap::clear() {
    entries.clear();
    index.clear();
}

Value Value::map() { return map(ValueMap{}); }

Value Value::record() { return record(ValueMap{}); }

Value Value::list(ValueList items) {
    Value r;
    r.v = ListBox{std::make_shared<ValueList>(std::move(items))};
    return r;
}

Value Value::map(ValueMap entries) {
    Value r;
    r.v = MapBox{std::make_shared<ValueMap>(std::move(entries))};
    return r;
}

Value Value::record(ValueMap fields) {
    Value r;
    r.v = RecordBox{std::make_shared<ValueMap>(std::move(fields))};
    return r;
}

Value Value::function(Function f) {
    Value r;
    r.v = FunctionBox{std::make_shared<Function>(std::move(f))};
    return r;
}

// The variant's index is cast directly, so Kind's enumerators must stay in the order of the
// variant's alternatives.
Value::Kind Value::kind() const { return static_cast<Kind>(v.index()); }

// Numbers are true unless zero, which makes NaN true; strings, containers and null give the
// fallback.
bool Value::asBool(bool fallback) const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v);
        case Kind::Int: return std::get<int32_t>(v) != 0;
        case Kind::Float: return std::get<double>(v) != 0.0;
        default: return fallback;
    }
}

int32_t Value::asInt(int32_t fallback) const {
    switch (kind()) {
        case Kind::Int: return std::get<int32_t>(v);
        case Kind::Float: {
            double d = std::get<double>(v);
            // Converting an out-of-range double to int32_t is undefined, so NaN, infinities and
            // values outside the range give the fallback. The rest truncate toward zero: -2.7
            // becomes -2.
            if (!std::isfinite(d) || d >= 2147483648.0 || d < -2147483648.0) return fallback;
            return static_cast<int32_t>(d);
        }
        case Kind::Bool: return std::get<bool>(v) ? 1 : 0;
        default: return fallback;
    }
}

// A Bool gives the fallback here, whereas asInt turns it into 1 or 0.
double Value::asFloat(double fallback) const {
    switch (kind()) {
        case Kind::Int: return std::get<int32_t>(v);
        case Kind::Float: return std::get<double>(v);
        default: return fallback;
    }
}

const std::string& Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return emptyString();
}

// Hands out the shared list itself, not a copy, so changes made through it show in this value.
std::shared_ptr<ValueList> Value::listRef() const {
    if (auto* b = std::get_if<ListBox>(&v)) return b->p;
    return nullptr;
}

std::shared_ptr<ValueMap> Value::mapRef() const {
    if (auto* b = std::get_if<MapBox>(&v)) return b->p;
    if (auto* b = std::get_if<RecordBox>(&v)) return b->p;
    return nullptr;
}

std::shared_ptr<Object> Value::objectRef() const {
    if (auto* o = std::get_if<std::shared_ptr<Object>>(&v)) return *o;
    return nullptr;
}

const Function* Value::functionRef() const {
    if (auto* b = std::get_if<FunctionBox>(&v)) return b->p.get();
    return nullptr;
}

std::string formatFloat(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3, and 3.0 as
    // 3. Two doubles that differ only beyond that print alike.
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// Nested values are formatted recursively and strings go in unquoted: a list gives [1,2], a map {a
// => 1, b => 2} and a record {a : 1, b : 2}.
std::string Value::toString() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return std::get<bool>(v) ? "true" : "false";
        case Kind::Int: return std::to_string(std::get<int32_t>(v));
        case Kind::Float: return formatFloat(std::get<double>(v));
        case Kind::String: return std::get<std::string>(v);
        case Kind::List: {
            std::string s = "[";
            bool first = true;
            for (const auto& e : *std::get<ListBox>(v).p) {
                if (!first) s += ",";
                first = false;
                s += e.toString();
            }
            return s + "]";
        }
        case Kind::Map:
        case Kind::Record: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, e] : *mapRef()) {
                if (!first) s += ", ";
                first = false;
                s += k + (isMap() ? " => " : " : ") + e.toString();
            }
            return s + "}";
        }
        case Kind::Object: {
            auto o = std::get<std::shared_ptr<Object>>(v);
            return o ? o->className() : "null";
        }
        case Kind::Function: return "<function>";
    }
    return "";
}

// Numbers compare across kinds, so Int 1 equals Float 1.0; otherwise the kinds must match, and a
// map never equals a record.
bool Value::operator==(const Value& o) const {
    if (isNumber() && o.isNumber()) {
        if (isInt() && o.isInt()) return std::get<int32_t>(v) == std::get<int32_t>(o.v);
        return asFloat() == o.asFloat();
    }
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case Kind::Null: return true;
        case Kind::Bool: return std::get<bool>(v) == std::get<bool>(o.v);
        case Kind::String: return std::get<std::string>(v) == std::get<std::string>(o.v);
        // Containers, objects and functions compare by identity: two lists built separately from
        // the same items are unequal.
        case Kind::List: return listRef() == o.listRef();
        case Kind::Map:
        case Kind::Record: return mapRef() == o.mapRef();
        case Kind::Object: return objectRef() == o.objectRef();
        case Kind::Function: return std::get<FunctionBox>(v).p == std::get<FunctionBox>(o.v).p;
        default: return false;
    }
}

}  // namespace platform
