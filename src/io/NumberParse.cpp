/*
 * Turns text from data files into integers, doubles and pieces, reporting malformed input through
 * return values. Both number parsers move an index over the view, keep the longest usable prefix
 * and ignore what follows. parseInt does its own arithmetic, wrapping or clamping, while
 * parseFloat marks out the bounds of the number and leaves the conversion to std::from_chars.
 * splitText copies its pieces into strings, so they do not depend on the lifetime of the text.
 */
#include "io/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zentrel {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
// A plain range test does not depend on the locale and accepts negative char values, which
// std::isdigit does not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

int32_t parseInt(std::string_view s, bool* hadDigits) {
    bool digits = false;
    int32_t result = 0;
    // The prefix must be at index 0, so " 0x10" and "-0x10" take the decimal branch and read as 0,
    // stopping at the x.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        uint32_t v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            int d = hexDigit(s[i]);
            if (d < 0) break;
            // Older digits are shifted out at the top, so the last eight count: "0x123456789"
            // gives 0x23456789.
            v = (v << 4) | static_cast<uint32_t>(d);
            digits = true;
        }
        result = static_cast<int32_t>(v);
    } else {
        size_t i = 0;
        while (i < s.size() && isBlank(s[i])) ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        int64_t v = 0;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            digits = true;
            // Once v passes 2147483648 further digits are consumed but no longer added, so v stays
            // below about 2.2e10 and int64_t cannot overflow. The + 1 leaves room for the
            // magnitude of the int32_t minimum.
            if (v <= int64_t(std::numeric_limits<int32_t>::max()) + 1) v = v * 10 + (s[i] - '0');
        }
        if (negative) v = -v;
        if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
        if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
        result = static_cast<int32_t>(v);
    }
    if (hadDigits) *hadDigits = digits;
    return digits ? result : 0;
}

double parseFloat(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    // The sign is taken here because std::from_chars rejects a leading plus.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t numStart = i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && isDigit(s[j])) ++j, ++fracDigits;
        // A point belongs to the number if a digit stands on either side: "5." and ".5" pass, "."
        // alone does not.
        if (intDigits + fracDigits > 0) i = j;
    }
    if (intDigits + fracDigits == 0) return std::numeric_limits<double>::quiet_NaN();
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        // Without exponent digits i stays in front of the e, so "2e+" reads as 2.
        if (j > expStart) i = j;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data() + numStart, s.data() + i, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large: infinity; too small: zero (from_chars leaves value unchanged then).
        bool tiny = false;
        for (size_t k = numStart; k < i && s[k] != 'e' && s[k] != 'E'; ++k)
            if (isDigit(s[k]) && s[k] != '0') tiny = true;
        size_t e = std::string_view(s.data() + numStart, i - numStart).find_first_of("eE");
        // The index after the e is valid, because an exponent was kept only with digits behind it.
        if (e != std::string_view::npos && s[numStart + e + 1] == '-')
            value = 0;
        else
            value = tiny ? std::numeric_limits<double>::infinity() : 0;
    } else if (ec != std::errc()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -value : value;
}

std::vector<std::string> splitText(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    // An empty separator would match at the same place forever, so the whole text becomes one
    // piece.
    if (sep.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t from = 0;
    while (true) {
        size_t at = text.find(sep, from);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(from));
            break;
        }
        // Neighbouring separators give empty pieces: "a,,b" becomes "a", "" and "b". The result
        // has at least one piece, which lets callers read the first one without a check.
        out.emplace_back(text.substr(from, at - from));
        from = at + sep.size();
    }
    return out;
}

}  // namespace zentrel
