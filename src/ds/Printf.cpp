/*
 * Turns a format string and a list of Value arguments into text, in two passes. tokenize first
 * splits the whole format into literals, field names, conversions and unreadable specifications,
 * without looking at the arguments. Printf::format then walks the tokens in order, takes arguments
 * through one running index and hands each conversion to the formatter of its type. Integer
 * conversions work on a 32-bit int that intArg has narrowed, while floating-point values are
 * rounded here before snprintf writes their digits. A bad specification throws only when the walk
 * reaches it.
 */
#include "ds/Printf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ds/DsError.h"

namespace zentrel {

namespace {

using platform::Value;

enum FormatFlags : int {
    Minus = 1,
    Plus = 2,
    Space = 4,
    Sharp = 8,
    Zero = 16,
    LengthH = 32,
    LengthL = 64,
    Lengthl = 128,
    UpperCase = 256,
};

enum class DataType {
    ICharacter,
    ISignedDecimal,
    IUnsignedDecimal,
    IOctal,
    IHex,
    IBin,
    FNormal,
    FScientific,
    FNatural,
    FmtString,
    FmtPointer,
    FmtNothing
};

// What a conversion specification asks for; width and precision are -1 when not written.
struct TagArgs {
    int flags = 0;
    int width = -1;
    int precision = -1;
    bool widthFromArgs = false;
    bool precisionFromArgs = false;
};

struct FormatToken {
    enum Kind { BareString, Tag, Property, Unknown } kind;
    std::string text;  // the literal, the property name, or the unknown specification
    DataType type = DataType::FmtNothing;
    TagArgs args;
    FormatToken(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}
};

// Returns false and leaves t untouched for an unknown letter. The case of x, e and g is lost here,
// so tokenize records it as UpperCase. The letters p and n are accepted so that format() can
// refuse them by name.
bool dataTypeOf(char c, DataType& t) {
    switch (c) {
        case 'i':
        case 'd':
            t = DataType::ISignedDecimal;
            return true;
        case 'u':
            t = DataType::IUnsignedDecimal;
            return true;
        case 'c':
            t = DataType::ICharacter;
            return true;
        case 'x':
        case 'X':
            t = DataType::IHex;
            return true;
        case 'o':
            t = DataType::IOctal;
            return true;
        case 'b':
            t = DataType::IBin;
            return true;
        case 'f':
            t = DataType::FNormal;
            return true;
        case 'e':
        case 'E':
            t = DataType::FScientific;
            return true;
        case 'g':
        case 'G':
            t = DataType::FNatural;
            return true;
        case 's':
            t = DataType::FmtString;
            return true;
        case 'p':
            t = DataType::FmtPointer;
            return true;
        case 'n':
            t = DataType::FmtNothing;
            return true;
        default:
            return false;
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Collects plain text in literal and flushes it before each specification, so tokens keep the
// order of the format: "a%5.2fb" becomes the literal a, a Tag with width 5 and precision 2, and
// the literal b. Malformed specifications become Unknown tokens, which leaves throwing to
// format().
std::vector<FormatToken> tokenize(const std::string& fmt) {
    std::vector<FormatToken> tokens;
    std::string literal;
    auto flush = [&] {
        if (!literal.empty()) tokens.emplace_back(FormatToken::BareString, literal);
        literal.clear();
    };
    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        if (fmt[i] != '%') {
            literal += fmt[i++];
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '%') {
            literal += '%';
            i += 2;
            continue;
        }
        flush();
        const size_t start = i++;
        if (i < n && fmt[i] == '(') {
            const size_t close = fmt.find(')', i);
            if (close == std::string::npos) {
                tokens.emplace_back(FormatToken::Unknown, fmt.substr(start));
                break;
            }
            tokens.emplace_back(FormatToken::Property, fmt.substr(i + 1, close - i - 1));
            // A field ends at its parenthesis and takes no conversion letter: in "%(name)s" the s
            // is literal text.
            i = close + 1;
            continue;
        }
        TagArgs a;
        for (; i < n; ++i) {
            const char c = fmt[i];
            if (c == '-')
                a.flags |= Minus;
            else if (c == '+')
                a.flags |= Plus;
            else if (c == ' ')
                a.flags |= Space;
            else if (c == '#')
                a.flags |= Sharp;
            else if (c == '0')
                a.flags |= Zero;
            else
                break;
        }
        if (i < n && fmt[i] == '*') {
            a.widthFromArgs = true;
            ++i;
        } else if (i < n && isDigit(fmt[i])) {
            // The cap is applied at each digit, so a long run of digits can neither overflow w nor
            // leave the range of int.
            long long w = 0;
            while (i < n && isDigit(fmt[i])) w = std::min(w * 10 + (fmt[i++] - '0'), 1000000000LL);
            a.width = static_cast<int>(w);
        }
        if (i < n && fmt[i] == '.') {
            ++i;
            if (i < n && fmt[i] == '*') {
                a.precisionFromArgs = true;
                ++i;
            } else {
                // A point with no digits after it means precision 0, unlike a missing point, which
                // leaves -1.
                long long p = 0;
                while (i < n && isDigit(fmt[i])) p = std::min(p * 10 + (fmt[i++] - '0'), 1000000000LL);
                a.precision = static_cast<int>(p);
            }
        }
        for (; i < n; ++i) {
            const char c = fmt[i];
            if (c == 'h')
                a.flags |= LengthH;
            else if (c == 'l')
                a.flags |= Lengthl;
            else if (c == 'L')
                a.flags |= LengthL;
            else
                break;
        }
        DataType t;
        if (i >= n || !dataTypeOf(fmt[i], t)) {
            const size_t end = i < n ? i + 1 : n;
            tokens.emplace_back(FormatToken::Unknown, fmt.substr(start, end - start));
            i = end;
            continue;
        }
        if (fmt[i] == 'X' || fmt[i] == 'E' || fmt[i] == 'G') a.flags |= UpperCase;
        ++i;
        FormatToken tok(FormatToken::Tag, "");
        tok.type = t;
        tok.args = a;
        tokens.push_back(tok);
    }
    flush();
    return tokens;
}

// The early return also covers a width of -1, and it keeps the unsigned subtraction below from
// wrapping.
std::string padLeft(const std::string& s, char c, int width) {
    if (width <= static_cast<int>(s.size())) return s;
    return std::string(width - s.size(), c) + s;
}

std::string padRight(const std::string& s, char c, int width) {
    if (width <= static_cast<int>(s.size())) return s;
    return s + std::string(width - s.size(), c);
}

std::string decimal(long long magnitude) {
    return std::to_string(magnitude);
}

// Builds the digits, then zero padding, then the sign, and spaces last. With width 5 and the Zero
// flag, -42 goes from 42 to 0042 to -0042, one column being left free for the minus. A zero at
// precision 0 has no digits, though a Plus or Space flag still writes its character.
std::string formatSignedDecimal(int value, const TagArgs& a) {
    std::string digits;
    if (!(a.precision == 0 && value == 0)) {
        if (a.flags & LengthH) value &= 0xFFFF;
        // Widening to long long first matters for -2147483648, whose magnitude does not fit an
        // int.
        digits = decimal(std::llabs(static_cast<long long>(value)));
        if (a.precision > 1) digits = padLeft(digits, '0', a.precision);
        if (a.flags & Zero) digits = padLeft(digits, '0', value < 0 ? a.width - 1 : a.width);
        if (value < 0) digits = "-" + digits;
    }
    if (value >= 0) {
        if (a.flags & Plus)
            digits = "+" + digits;
        else if (a.flags & Space)
            digits = " " + digits;
    }
    return (a.flags & Minus) ? padRight(digits, ' ', a.width) : padLeft(digits, ' ', a.width);
}

std::string padNumber(const std::string& x, int flags, int width) {
    if (width <= 0 || static_cast<int>(x.size()) >= width) return x;
    // Minus is tested before Zero, because zeros added behind the digits would change the number.
    if (flags & Minus) return padRight(x, ' ', width);
    return padLeft(x, (flags & Zero) ? '0' : ' ', width);
}

// A value that is not negative reads the same signed or unsigned, so it takes the signed path. A
// negative one has its 32-bit pattern read as unsigned by adding 2 to the power 32: -1 becomes
// 4294967295.
std::string formatUnsignedDecimal(int value, const TagArgs& a) {
    if (value >= 0) return formatSignedDecimal(value, a);
    std::string digits = decimal(static_cast<long long>(value) + 4294967296LL);
    if (a.precision > 1) digits = padLeft(digits, '0', a.precision);
    return padNumber(digits, a.flags, a.width);
}

// Encodes one code point as one to four UTF-8 bytes. The cast to unsigned sends negative codes to
// the last branch. 0x20AC takes the three-byte branch: its top 4 bits give 0xE2, the middle 6 give
// 0x82 and the low 6 give 0xAC.
std::string utf8(int code) {
    std::string s;
    const uint32_t c = static_cast<uint32_t>(code);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s = "\xEF\xBF\xBD";  // not a character: the replacement mark
    }
    return s;
}

std::string formatCharacter(int value, const TagArgs& a) {
    const std::string s = utf8(value);
    if (a.width > 1) return (a.flags & Minus) ? padRight(s, ' ', a.width) : padLeft(s, ' ', a.width);
    return s;
}

// Takes the lowest digit by remainder and puts it in front of those already found. The loop tests
// at its end so that 0 still yields one digit, and the cast makes -1 in base 16 FFFFFFFF. base
// must lie between 2 and 16.
std::string unsignedDigits(int x, unsigned base) {
    static const char* digitChars = "0123456789ABCDEF";
    uint32_t u = static_cast<uint32_t>(x);
    std::string s;
    do {
        s.insert(s.begin(), digitChars[u % base]);
        u /= base;
    } while (u != 0);
    return s;
}

std::string padRadix(const std::string& s, const TagArgs& a) {
    if (a.width > static_cast<int>(s.size())) {
        if (a.flags & Minus) return padRight(s, ' ', a.width);
        return padLeft(s, (a.flags & Zero) ? '0' : ' ', a.width);
    }
    return s;
}

// Hexadecimal, octal and binary. Zero prints "0" (as C does) unless the precision is 0.
std::string formatRadix(int value, const TagArgs& a, unsigned base) {
    const int precision = a.precision == -1 ? 1 : a.precision;
    std::string s;
    if (value != 0 || precision != 0) {
        // The mask comes before sharp is computed, so 0x10000 with length h prints a plain 0
        // without a prefix, and -1 in hexadecimal prints as ffff.
        if (a.flags & LengthH) value &= 0xFFFF;
        s = unsignedDigits(value, base);
        const bool sharp = (a.flags & Sharp) && value != 0;
        // The octal prefix goes on before the precision padding and counts toward it, the
        // hexadecimal one goes on after and does not: with Sharp and precision 4, octal 8 is 0010
        // and hexadecimal 255 is 0x00ff.
        if (base == 8 && sharp) s = "0" + s;
        if (precision > 1) s = padLeft(s, '0', precision);
        if (base == 16 && sharp) s = "0x" + s;
        if (base == 2 && sharp && precision > 1) s = "b" + s;
        if (base == 16)
            for (char& c : s)
                c = static_cast<char>((a.flags & UpperCase) ? std::toupper(c) : std::tolower(c));
    }
    return padRadix(s, a);
}

double round0(double x) {
    return std::floor(x + 0.5);
}

std::string fixedDigits(double magnitude, int precision) {
    // This first call only measures. The second is given len + 1 because it also writes a
    // terminating null, which lands on the string's own terminator.
    const int len = std::snprintf(nullptr, 0, "%.*f", precision, magnitude);
    std::string s(len, '\0');
    std::snprintf(s.data(), len + 1, "%.*f", precision, magnitude);
    return s;
}

// Rounds the value, prints its magnitude, then adds zeros, sign and spaces in that order. At
// precision 2 and width 8 with Zero, -3.14159 is rounded to -3.14, padded to 0003.14 and comes out
// as -0003.14.
std::string formatNormalFloat(double value, const TagArgs& a) {
    const int precision = a.precision == -1 ? 6 : a.precision;
    std::string digits;
    bool negative;
    if (precision == 0) {
        const double r = round0(value);
        if (std::isnan(r)) {
            digits = "NaN";
        } else if (std::isinf(r)) {
            digits = "Infinity";
        } else {
            digits = fixedDigits(std::fabs(r), 0);
            if (a.flags & Sharp) digits += ".";
        }
        negative = value < 0;
    } else {
        const double r = Printf::roundTo(value, std::pow(0.1, precision));
        if (std::isnan(r) || std::isinf(r)) {
            digits = "NaN";
            negative = false;
        } else {
            digits = fixedDigits(std::fabs(r), precision);
            // The sign comes from the rounded number, so -0.001 at precision 2 prints as 0.00
            // without a minus.
            negative = r < 0;
        }
    }
    if (a.flags & Zero) digits = padLeft(digits, '0', negative ? a.width - 1 : a.width);
    if (negative)
        digits = "-" + digits;
    else if (a.flags & Plus)
        digits = "+" + digits;
    else if (a.flags & Space)
        digits = " " + digits;
    return (a.flags & Minus) ? padRight(digits, ' ', a.width) : padLeft(digits, ' ', a.width);
}

std::string formatScientific(double value, const TagArgs& a) {
    const int precision = a.precision == -1 ? 6 : a.precision;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string mantissa;
    int exponent = 0;
    // Zero is written by hand because its logarithm is -infinity, which cannot be converted to an
    // int.
    if (value == 0) {
        mantissa = "0";
        if (precision > 0) mantissa += "." + std::string(precision, '0');
    } else {
        double m = std::fabs(value);
        // The floor, rather than truncation, keeps the mantissa at 1 or more below one: 0.05 has
        // the decimal logarithm -1.3, so exponent -2 and mantissa 5.
        exponent = static_cast<int>(std::floor(std::log(m) / 2.302585092994046));
        // For the smallest values the power of ten itself would lose precision or become zero, so
        // the value is first scaled up by 1e300 and only the rest of the exponent is divided out.
        if (exponent < -300) {
            m *= 1e300;
            m /= std::pow(10.0, exponent + 300);
        } else {
            m /= std::pow(10.0, exponent);
        }
        m = Printf::roundTo(m, std::pow(0.1, precision));
        // Rounding can carry into a new digit: 9.999 at precision 2 becomes 10, which is rewritten
        // as 1 with the exponent one higher, 1.00e+001.
        if (m >= 10) {
            m = 1;
            ++exponent;
        }
        mantissa = fixedDigits(m, precision);
    }
    std::string s;
    if (value < 0)
        s = "-";
    else if (a.flags & Plus)
        s = "+";
    s += mantissa;
    s += (a.flags & UpperCase) ? "E" : "e";
    s += exponent < 0 ? "-" : "+";
    s += padLeft(std::to_string(std::abs(exponent)), '0', 3);
    return s;
}

// Writes the value both ways and keeps the shorter text, the plain form on a tie: 100 wins over
// 1e+002.
std::string formatNaturalFloat(double value, TagArgs& a) {
    a.precision = 0;
    const std::string fixed = formatNormalFloat(value, a);
    const std::string sci = formatScientific(value, a);
    return fixed.size() <= sci.size() ? fixed : sci;
}

std::string formatString(const std::string& s0, const TagArgs& a) {
    std::string s = s0;
    // Cutting comes before padding, so width 5 with precision 3 turns abcdef into two spaces and
    // abc.
    if (a.precision > 0 && static_cast<int>(s.size()) > a.precision) s.resize(a.precision);
    if (a.width > 0 && a.width > static_cast<int>(s.size()))
        return (a.flags & Minus) ? padRight(s, ' ', a.width) : padLeft(s, ' ', a.width);
    return s;
}

// A width or precision taken from the arguments: an integer, or a whole-valued number.
int countArg(const std::vector<Value>& args, size_t& next) {
    if (next >= args.size()) throw DsError("Printf: missing width or precision argument");
    const Value& v = args[next++];
    if (v.isInt()) return v.asInt();
    if (v.isFloat()) {
        const double d = v.asFloat();
        // NaN fails the comparison with its floor and an infinity fails the range test, so both
        // end in the error below.
        if (std::floor(d) == d && std::fabs(d) < 2147483648.0) return static_cast<int>(d);
    }
    throw DsError("Printf: width or precision argument is not an integer: " + v.toString());
}

int intArg(const Value& v) {
    if (v.isFloat()) {
        const double d = v.asFloat();
        // Out of range the integer value wraps as a 32-bit conversion would, without undefined behaviour.
        if (!std::isfinite(d)) return 0;
        const double t = std::trunc(d);
        if (std::fabs(t) < 2147483648.0) return static_cast<int>(t);
        // The remainder keeps the value within the range of long long. 3000000000.0 passes through
        // it unchanged, and its 32-bit pattern read as signed is -1294967296.
        return static_cast<int>(static_cast<uint32_t>(static_cast<long long>(std::fmod(t, 4294967296.0))));
    }
    return v.asInt(0);
}

}  // namespace

// Divides by y, rounds the quotient to a whole number and multiplies back: 7.3 to a multiple of 5
// gives 1.46, then 1, then 5.
double Printf::roundTo(double x, double y) {
    double q = x / y;
    if (-2147483647.0 < q && q < 2147483647.0) return std::floor(q + 0.5) * y;
    // A larger quotient is moved half a unit away from zero and fmod then removes the fraction.
    // NaN fails each comparison and comes out as NaN.
    if (q > 0)
        q += 0.5;
    else if (q < 0)
        q -= 0.5;
    q -= std::fmod(q, 1.0);
    return q * y;
}

// An empty pad text would never lengthen r, and the loop would not end. Whole copies of c are
// added, so 7 padded with ab to length 4 becomes abab7.
std::string Printf::lpad(const std::string& s, const std::string& c, int l) {
    if (c.empty()) throw DsError("error");
    std::string r = s;
    while (static_cast<int>(r.size()) < l) r = c + r;
    return r;
}

std::string Printf::rpad(const std::string& s, const std::string& c, int l) {
    if (c.empty()) throw DsError("error");
    std::string r = s;
    while (static_cast<int>(r.size()) < l) r += c;
    return r;
}

std::string Printf::toHex(int x) {
    return unsignedDigits(x, 16);
}
std::string Printf::toOct(int x) {
    return unsignedDigits(x, 8);
}

// next is the index of the first unused argument. A "*" width is taken first, then a "*"
// precision, then the value: "%*.*f" with 8, 2 and 3.14159 moves next from 0 to 3 and gives four
// spaces and 3.14. Arguments left over are ignored.
std::string Printf::format(const std::string& fmt, const std::vector<Value>& args) {
    std::string result;
    size_t next = 0;
    for (FormatToken& tok : tokenize(fmt)) {
        switch (tok.kind) {
            case FormatToken::BareString:
                result += tok.text;
                break;
            case FormatToken::Property: {
                const Value* field = nullptr;
                if (!args.empty()) {
                    if (auto m = args[0].mapRef()) field = m->find(tok.text);
                }
                if (field == nullptr) throw DsError("no field named " + tok.text);
                result += field->toString();
                break;
            }
            case FormatToken::Unknown:
                throw DsError("invalid format specifier");
            case FormatToken::Tag: {
                TagArgs& a = tok.args;
                if (a.widthFromArgs) a.width = countArg(args, next);
                if (a.precisionFromArgs) a.precision = countArg(args, next);
                // A missing value is no error here: a default-constructed Value is formatted in
                // its place. A missing width or precision does throw, in countArg.
                const Value value = next < args.size() ? args[next] : Value();
                ++next;
                switch (tok.type) {
                    case DataType::ICharacter:
                        result += formatCharacter(intArg(value), a);
                        break;
                    case DataType::ISignedDecimal:
                        result += formatSignedDecimal(intArg(value), a);
                        break;
                    case DataType::IUnsignedDecimal:
                        result += formatUnsignedDecimal(intArg(value), a);
                        break;
                    case DataType::IOctal:
                        result += formatRadix(intArg(value), a, 8);
                        break;
                    case DataType::IHex:
                        result += formatRadix(intArg(value), a, 16);
                        break;
                    case DataType::IBin:
                        result += formatRadix(intArg(value), a, 2);
                        break;
                    case DataType::FNormal:
                        result += formatNormalFloat(value.asFloat(0.0), a);
                        break;
                    case DataType::FScientific:
                        result += formatScientific(value.asFloat(0.0), a);
                        break;
                    case DataType::FNatural:
                        result += formatNaturalFloat(value.asFloat(0.0), a);
                        break;
                    case DataType::FmtString:
                        result += formatString(value.toString(), a);
                        break;
                    case DataType::FmtPointer:
                        throw DsError("specifier 'p' is not supported");
                    case DataType::FmtNothing:
                        throw DsError("specifier 'n' is not supported");
                }
                break;
            }
        }
    }
    return result;
}

}  // namespace zentrel
