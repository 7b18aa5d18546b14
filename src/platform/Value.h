#pragma once
// The one dynamic value type: what game attributes, behaviour attribute values, messages and
// by-name access carry. Int and Float stay distinct kinds (the save format tells i3 from d3).
// Lists, maps and records are shared by reference, as scripts mutate them in place
// (a list read from a game attribute and changed is changed in the table too).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;
class ValueMap;

// Base of objects that a Value may refer to (actors, behaviours, display objects...).
class Object {
public:
    virtual ~Object() = default;
    virtual std::string className() const { return "Object"; }
};

using ValueList = std::vector<Value>;
using Function = std::function<Value(const std::vector<Value>&)>;

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, List, Map, Record, Object, Function };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v(b) {}
    Value(int i) : v(static_cast<int32_t>(i)) {}
    Value(double d) : v(d) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(std::string_view s) : v(std::string(s)) {}
    // A null reference is the null value, so it equals only null.
    Value(std::shared_ptr<Object> o) {
        if (o) v = std::move(o);
    }

    static Value list(ValueList items = {});
    // A name-keyed table (string map); empty, or holding entries.
    static Value map();
    static Value map(ValueMap entries);
    // An anonymous structure with named fields (what the save file's top level holds).
    static Value record();
    static Value record(ValueMap fields);
    static Value function(Function f);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isRecord() const { return kind() == Kind::Record; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isFunction() const { return kind() == Kind::Function; }

    // Checked reads: the value converted where that is lossless in meaning
    // (Int read as double, a number read as bool is non-zero); a fallback otherwise.
    bool asBool(bool fallback = false) const;
    int32_t asInt(int32_t fallback = 0) const;  // floats truncate toward zero
    double asFloat(double fallback = 0.0) const;
    // The text of a String; "" for every other kind (use toString() for a printable form).
    const std::string& asString() const;

    // Shared containers; null when the value is of another kind.
    std::shared_ptr<ValueList> listRef() const;
    std::shared_ptr<ValueMap> mapRef() const;  // Map and Record both
    std::shared_ptr<Object> objectRef() const;
    const Function* functionRef() const;

    // Printable form, as the log shows values: 3, 3.5, true, null, text, [a,b], {a => 1}.
    std::string toString() const;

    // Dynamic equality: same object, or numbers of the same value (Int 3 == Float 3),
    // or bools, or texts of the same characters; containers and objects only when identical.
    bool operator==(const Value& other) const;

private:
    struct ListBox { std::shared_ptr<ValueList> p; };
    struct MapBox { std::shared_ptr<ValueMap> p; };
    struct RecordBox { std::shared_ptr<ValueMap> p; };
    struct FunctionBox { std::shared_ptr<Function> p; };
    std::variant<std::monostate, bool, int32_t, double, std::string, ListBox, MapBox, RecordBox,
                 std::shared_ptr<Object>, FunctionBox>
        v;
};

// Name-keyed entries in insertion order; a replaced entry keeps its place. Defined after Value,
// whose entries it holds by value. Past a few entries keys are found through a hash index, so that
// a record of many thousand fields (a large save) loads in linear time.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;
    bool has(std::string_view key) const;
    // The value under key, or null when absent.
    const Value& get(std::string_view key) const;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    void set(std::string key, Value value);
    bool remove(std::string_view key);
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const std::vector<Entry>& items() const { return entries; }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }
    void clear();

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Up to this many entries a scan is as quick as hashing, and small maps stay small.
    static constexpr size_t kScanLimit = 8;
    // Position in entries of the entry under key, or -1.
    std::ptrdiff_t position(std::string_view key) const;

    std::vector<Entry> entries;
    // Key → position in entries; empty while there are at most kScanLimit entries.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;
};

std::string formatFloat(double d);

}  // namespace platform
