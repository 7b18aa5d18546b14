#pragma once
// The serialized text form of values: what save files (.sol) and the asset manifest hold.
// One letter starts each form: n null, z integer 0, i integer, d float (%.15g), k NaN, m -inf,
// p +inf, t/f bools, y<len>:<encoded> a new text, R<index> a text written before, a...h a list
// (null runs as n or u<count>), b...h a name-keyed table, o...g a record. A d number beyond the
// largest double (the writer rounds the largest ones up) reads as the infinity of its sign.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Value.h"

namespace platform {

// A value the writer cannot express: "Cannot serialize function", "Cannot serialize " + value.
class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Malformed or truncated text. what() gives the fault and the byte position it was found at.
class UnserializeError : public std::runtime_error {
public:
    UnserializeError(size_t position, const std::string& fault);
    size_t position;
    std::string fault;
};

class Serializer {
public:
    // Appends one value; throws SerializeError for functions, objects and self-containing values.
    void serialize(const Value& value);
    // Appends the fields as one record (o...g).
    void serializeRecord(const ValueMap& fields);
    const std::string& toString() const { return buf; }

    // The text of one value.
    static std::string run(const Value& value);

private:
    void serializeString(const std::string& s);
    void serializeFields(const ValueMap& fields);
    void enter(const void* container);
    void leave(const void* container);

    std::string buf;
    std::unordered_map<std::string, size_t> stringIndex;
    std::vector<const void*> open;  // containers being written, to refuse cycles
};

class Unserializer {
public:
    explicit Unserializer(std::string_view text) : text(text) {}
    // Reads the next value; throws UnserializeError on malformed or truncated text.
    Value unserialize();
    // Reads the whole text as one value; only blanks may follow it.
    static Value run(std::string_view text);

    // Deepest nesting of lists, tables and records the reader accepts.
    static constexpr int MAX_DEPTH = 256;
    // Most nulls that u runs may stand for in one text.
    static constexpr long MAX_NULL_RUN = 1 << 20;

    size_t position() const { return pos; }

private:
    Value read(int depth);
    [[noreturn]] void fail(const std::string& fault) const;
    char next();
    long readInt(const char* what);
    std::string readString();
    std::string readKey();
    void readFields(ValueMap& into, char end, int depth);

    std::string_view text;
    size_t pos = 0;
    std::vector<std::string> strings;
    long nullBudget = MAX_NULL_RUN;
};

}  // namespace platform
