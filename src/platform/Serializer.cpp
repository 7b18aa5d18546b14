/*
 * Turns a tree of values into compact text and parses that text back. The writer appends one form
 * per value to a buffer, recursing through lists, tables and records; the reader moves a single
 * cursor along the text and picks the form by its first letter. Both sides number texts from 0 in
 * order of first appearance, field names and text values together, so they must add to their
 * tables at the same points or later R forms name the wrong text. Faults leave as exceptions, the
 * reader's with the cursor position.
 */
#include "platform/Serializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

// Bytes outside this set are written as %XX. The plain range tests do not depend on the locale, as
// isalnum would.
bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// Gives -1 for anything that is not a hex digit, which readString turns into a fault. Lower-case
// digits are accepted although serializeString writes upper-case ones.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string describeChar(char c) {
    // Where char is signed, a byte such as 0xC3 would be sign-extended by the formatting below and
    // no longer print as 0xC3.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", u);
    return buf;
}

// Whether a decimal number too far from zero or too close to it for a double is the former: its
// order of magnitude (digits before the point, less zeros after it, plus the exponent) is positive.
bool beyondTheLargest(std::string_view number) {
    size_t i = 0;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    // For 0.00012e5 the three zeros after the point give -3, the digits 1 and 2 add nothing
    // because they follow the point, and the exponent 5 brings the sum to 2, so the result is
    // true. For 1e-400 the sum is 1 - 400 = -399, so it is false.
    long order = 0;
    bool significant = false, afterPoint = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            afterPoint = true;
        } else if (!significant && number[i] == '0') {
            if (afterPoint) --order;
        } else {
            significant = true;
            if (!afterPoint) ++order;
        }
    }
    long exponent = 0;
    bool negativeExponent = false;
    if (i < number.size()) ++i;
    // The sign is stepped over in the same expression that tests it. Only digits can follow, since
    // the caller has checked that from_chars took the whole number.
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) negativeExponent = number[i++] == '-';
    // Far past either end of the range; capped so that it cannot overflow.
    for (; i < number.size() && exponent < 100000; ++i) exponent = exponent * 10 + (number[i] - '0');
    return order + (negativeExponent ? -exponent : exponent) > 0;
}

}  // namespace

// ---- writer ----

void Serializer::enter(const void* container) {
    // Only containers still being written count. A list that appears twice side by side passes, is
    // written out twice and reads back as two separate lists.
    if (std::find(open.begin(), open.end(), container) != open.end())
        throw SerializeError("Cannot serialize a value that contains itself");
    // The reader refuses deeper nesting, so such a save could never be read back.
    if (open.size() >= static_cast<size_t>(Unserializer::MAX_DEPTH))
        throw SerializeError("Cannot serialize a value nested more than " +
                             std::to_string(Unserializer::MAX_DEPTH) + " deep");
    open.push_back(container);
}

// Pops the newest entry whatever the argument is, so calls must pair with enter in strict reverse
// order.
void Serializer::leave(const void* container) {
    open.pop_back();
}

// The length counts encoded characters, not original bytes: "a b" becomes y5:a%20b. If that was
// the first text written, the next "a b" becomes R0.
void Serializer::serializeString(const std::string& s) {
    if (auto it = stringIndex.find(s); it != stringIndex.end()) {
        buf += 'R';
        buf += std::to_string(it->second);
        return;
    }
    // The size is taken before the insertion, so the first text gets 0, the same index that
    // push_back gives it in readString.
    stringIndex.emplace(s, stringIndex.size());
    std::string encoded;
    encoded.reserve(s.size());
    for (unsigned char c : s) {
        if (keptAsIs(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += "%20";
        } else {
            // Room for the percent sign, two digits and the terminating zero; c is unsigned, so it
            // never needs more than two digits.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    buf += 'y';
    buf += std::to_string(encoded.size());
    buf += ':';
    buf += encoded;
}

void Serializer::serializeFields(const ValueMap& fields) {
    for (const auto& [name, value] : fields) {
        // Names share the table with text values, so a name repeated over many records costs only
        // an R form after its first use.
        serializeString(name);
        serialize(value);
    }
}

void Serializer::serializeRecord(const ValueMap& fields) {
    enter(&fields);
    buf += 'o';
    serializeFields(fields);
    buf += 'g';
    leave(&fields);
}

void Serializer::serialize(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            buf += 'n';
            return;
        case Value::Kind::Bool:
            buf += value.asBool() ? 't' : 'f';
            return;
        case Value::Kind::Int: {
            int32_t i = value.asInt();
            if (i == 0) {
                buf += 'z';
            } else {
                buf += 'i';
                buf += std::to_string(i);
            }
            return;
        }
        case Value::Kind::Float: {
            double d = value.asFloat();
            if (std::isnan(d)) {
                buf += 'k';
            } else if (std::isinf(d)) {
                buf += d < 0 ? 'm' : 'p';
            } else {
                char num[32];
                // Fifteen digits write 0.1 as d0.1 but cannot tell all doubles apart, so 1.0/3
                // does not read back bit for bit. A whole number such as 5.0 becomes d5 and still
                // reads as a float because of its letter.
                std::snprintf(num, sizeof num, "%.15g", d);
                buf += 'd';
                buf += num;
            }
            return;
        }
        case Value::Kind::String:
            serializeString(value.asString());
            return;
        case Value::Kind::List: {
            auto list = value.listRef();
            enter(list.get());
            buf += 'a';
            size_t nulls = 0;
            // Nulls are only counted until another element or the end of the list arrives, so
            // [null, null, 1, null] becomes au2i1nh.
            auto flushNulls = [&] {
                if (nulls == 1) {
                    buf += 'n';
                } else if (nulls > 1) {
                    buf += 'u';
                    buf += std::to_string(nulls);
                }
                nulls = 0;
            };
            for (const auto& e : *list) {
                if (e.isNull()) {
                    ++nulls;
                    continue;
                }
                flushNulls();
                serialize(e);
            }
            // Without this call, nulls at the end would be dropped and the list would read back
            // shorter.
            flushNulls();
            buf += 'h';
            leave(list.get());
            return;
        }
        case Value::Kind::Map: {
            auto map = value.mapRef();
            enter(map.get());
            buf += 'b';
            serializeFields(*map);
            buf += 'h';
            leave(map.get());
            return;
        }
        case Value::Kind::Record:
            serializeRecord(*value.mapRef());
            return;
        case Value::Kind::Object:
            // An empty object reference is written as, and reads back as, a plain null; only a
            // real object is refused.
            if (!value.objectRef()) {
                buf += 'n';
                return;
            }
            throw SerializeError("Cannot serialize " + value.toString());
        case Value::Kind::Function:
            throw SerializeError("Cannot serialize function");
    }
    throw SerializeError("Cannot serialize " + value.toString());
}

// A fresh Serializer has an empty text table, so the result can be read on its own. Values
// appended to one shared instance may refer to each other's texts and must be read in the same
// order by one Unserializer.
std::string Serializer::run(const Value& value) {
    Serializer s;
    s.serialize(value);
    return s.buf;
}

// ---- reader ----

UnserializeError::UnserializeError(size_t position, const std::string& fault)
    : std::runtime_error(fault + " at position " + std::to_string(position)),
      position(position),
      fault(fault) {}

// Reports the cursor as it stands, which is why several callers move pos back to the offending
// character first.
void Unserializer::fail(const std::string& fault) const {
    throw UnserializeError(pos, fault);
}

char Unserializer::next() {
    if (pos >= text.size()) fail("unexpected end of text");
    return text[pos++];
}

long Unserializer::readInt(const char* what) {
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    size_t start = pos;
    long long n = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        n = n * 10 + (text[pos] - '0');
        ++pos;
        // Checked after each digit, so n cannot overflow however many digits follow. The bound is
        // 2147483648, one past the largest int, to let -2147483648 through; read then refuses the
        // positive one for an i form.
        if (n > std::numeric_limits<int32_t>::max() + 1LL) fail(std::string(what) + " out of range");
    }
    if (pos == start) fail(pos >= text.size() ? "unexpected end of text" : std::string("expected ") + what);
    return static_cast<long>(negative ? -n : n);
}

std::string Unserializer::readString() {
    long len = readInt("text length");
    // Must precede the casts to size_t below, which would turn -1 into a huge length.
    if (len < 0) fail("negative text length");
    if (next() != ':') {
        --pos;
        fail("expected ':' after text length");
    }
    // The cursor never passes text.size(), so the subtraction cannot wrap.
    if (static_cast<size_t>(len) > text.size() - pos) fail("text runs past the end");
    std::string_view encoded = text.substr(pos, static_cast<size_t>(len));
    std::string decoded;
    decoded.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        if (c != '%') {
            decoded += c;
            continue;
        }
        // Looks only inside the stated length, so an escape cut off by it is a fault even when
        // more text follows.
        int hi = i + 1 < encoded.size() ? hexDigit(encoded[i + 1]) : -1;
        int lo = i + 2 < encoded.size() ? hexDigit(encoded[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            // pos still stands at the start of the encoded text, so adding i makes the fault point
            // at the percent sign.
            pos += i;
            fail("bad escape in text");
        }
        decoded += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    pos += encoded.size();
    // Stored decoded and in reading order, which gives the text the index that the writer's R
    // forms use.
    strings.push_back(decoded);
    return decoded;
}

std::string Unserializer::readKey() {
    char c = next();
    if (c == 'y') return readString();
    if (c == 'R') {
        long index = readInt("text index");
        if (index < 0 || static_cast<size_t>(index) >= strings.size())
            fail("text index " + std::to_string(index) + " out of range");
        return strings[static_cast<size_t>(index)];
    }
    --pos;
    fail("expected a text, found " + describeChar(c));
}

// Expects the opening letter to be consumed already. The end letter cannot be mistaken for a
// field, because a name starts with y or R.
void Unserializer::readFields(ValueMap& into, char end, int depth) {
    while (true) {
        if (pos >= text.size()) fail(end == 'g' ? "unterminated record" : "unterminated table");
        if (text[pos] == end) {
            ++pos;
            return;
        }
        // The name must be read before the value: the writer numbered it first, and texts inside
        // the value take later indexes.
        std::string key = readKey();
        Value v = read(depth + 1);
        into.set(std::move(key), std::move(v));
    }
}

// depth is the number of containers around this value. The outermost is read at 0, so the
// MAX_DEPTH checks let 256 containers nest, exactly as many as enter allows.
Value Unserializer::read(int depth) {
    char c = next();
    switch (c) {
        case 'n':
            return Value();
        case 't':
            return Value(true);
        case 'f':
            return Value(false);
        case 'z':
            return Value(0);
        case 'i': {
            long n = readInt("integer");
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                fail("integer out of range");
            return Value(static_cast<int>(n));
        }
        case 'k':
            return Value(std::numeric_limits<double>::quiet_NaN());
        case 'm':
            return Value(-std::numeric_limits<double>::infinity());
        case 'p':
            return Value(std::numeric_limits<double>::infinity());
        case 'd': {
            // Forms have no separator. The number ends at the first character outside this set,
            // and no letter that starts or ends a form is in it, so d1.5i2 splits after the 5.
            size_t start = pos;
            while (pos < text.size() &&
                   std::string_view("0123456789+-.eE").find(text[pos]) != std::string_view::npos)
                ++pos;
            if (pos == start) fail(pos >= text.size() ? "unexpected end of text" : "expected a number");
            double d = 0;
            const std::string_view number = text.substr(start, pos - start);
            // from_chars takes no leading plus sign, so d+5 ends as a bad number. A number too
            // close to zero for a double is also out of range and, not being beyondTheLargest,
            // ends the same way.
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
            // The writer's fifteen digits round the largest doubles up past the largest one; such a
            // number reads as the infinity it rounds to, not as a fault that loses the whole save.
            if (ec == std::errc::result_out_of_range && end == number.data() + number.size() &&
                beyondTheLargest(number))
                return Value(number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                              : std::numeric_limits<double>::infinity());
            if (ec != std::errc() || end != number.data() + number.size()) {
                pos = start;
                fail("bad number");
            }
            return Value(d);
        }
        case 'y':
            return Value(readString());
        case 'R': {
            // Steps back so that readKey sees the R itself and does the lookup and range check.
            --pos;
            return Value(readKey());
        }
        case 'a': {
            if (depth >= MAX_DEPTH) fail("nested too deeply");
            auto list = std::make_shared<ValueList>();
            while (true) {
                if (pos >= text.size()) fail("unterminated list");
                char e = text[pos];
                if (e == 'h') {
                    ++pos;
                    break;
                }
                // Runs are known only here; a u elsewhere is an unknown form. The budget is shared
                // by all lists this reader meets, while a single n is not charged, as it takes a
                // byte of text itself.
                if (e == 'u') {
                    ++pos;
                    long run = readInt("null run length");
                    if (run < 1) fail("bad null run length");
                    // A tiny text must not make the reader allocate without bound.
                    if (run > nullBudget) fail("null run too long");
                    nullBudget -= run;
                    list->resize(list->size() + static_cast<size_t>(run));
                    continue;
                }
                list->push_back(read(depth + 1));
            }
            Value v = Value::list();
            *v.listRef() = std::move(*list);
            return v;
        }
        case 'b': {
            if (depth >= MAX_DEPTH) fail("nested too deeply");
            Value v = Value::map();
            readFields(*v.mapRef(), 'h', depth);
            return v;
        }
        case 'o': {
            if (depth >= MAX_DEPTH) fail("nested too deeply");
            Value v = Value::record();
            readFields(*v.mapRef(), 'g', depth);
            return v;
        }
        // Also reached by a closing letter where a value is due, as in by1:ah, whose field has a
        // name but no value.
        default:
            --pos;
            fail("unknown form " + describeChar(c));
    }
}

// May be called again for the next value: the cursor, the text table and the null budget carry on
// from the previous call.
Value Unserializer::unserialize() {
    return read(0);
}

Value Unserializer::run(std::string_view text) {
    Unserializer u(text);
    Value v = u.unserialize();
    // Blanks such as a final newline are accepted only here; one between forms is a fault.
    while (u.pos < text.size() &&
           (text[u.pos] == ' ' || text[u.pos] == '\n' || text[u.pos] == '\r' || text[u.pos] == '\t'))
        ++u.pos;
    if (u.pos < text.size()) u.fail("unexpected text after the value");
    return v;
}

}  // namespace platform
