#pragma once
// Reading text as character codes: UTF-8 code points (a byte that does not start a valid
// sequence stands for itself), and the "~xNNNN" escape that bitmap-font text uses.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::textcodes {

// The code point at `pos`; moves `pos` past it. `pos` must be < text.size().
inline int32_t next(std::string_view text, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    auto cont = [&](size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    auto at = [&](size_t i) { return static_cast<int32_t>(static_cast<unsigned char>(text[i]) & 0x3F); };
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    if (b0 >= 0xC2 && b0 < 0xE0 && cont(pos + 1)) {
        int32_t cp = ((b0 & 0x1F) << 6) | at(pos + 1);
        pos += 2;
        return cp;
    }
    if (b0 >= 0xE0 && b0 < 0xF0 && cont(pos + 1) && cont(pos + 2)) {
        int32_t cp = ((b0 & 0x0F) << 12) | (at(pos + 1) << 6) | at(pos + 2);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            pos += 3;
            return cp;
        }
    }
    if (b0 >= 0xF0 && b0 < 0xF5 && cont(pos + 1) && cont(pos + 2) && cont(pos + 3)) {
        int32_t cp = ((b0 & 0x07) << 18) | (at(pos + 1) << 12) | (at(pos + 2) << 6) | at(pos + 3);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            pos += 4;
            return cp;
        }
    }
    ++pos;
    return b0;
}

// The UTF-8 text of one code; empty for codes that are no character (0 or less, surrogates,
// beyond 0x10FFFF).
inline std::string encode(int32_t cp) {
    std::string s;
    if (cp <= 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Calls f(code) for each code of a font text, the escape "~x" + four characters counting as
// one code (the hex value of those four, or 0 when they are not four hex digits; an escape cut
// short by the end of the text gives 0 too). Returns the number of characters read, each
// character of an escape counted.
template <class F>
size_t forEachCode(std::string_view text, F&& f) {
    size_t pos = 0, chars = 0;
    while (pos < text.size()) {
        int32_t cp = next(text, pos);
        ++chars;
        if (cp == '~' && pos < text.size() && text[pos] == 'x') {
            ++pos;
            ++chars;
            int32_t value = 0;
            int digits = 0;
            bool hex = true;
            for (; digits < 4 && pos < text.size(); ++digits) {
                int32_t c = next(text, pos);
                ++chars;
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0)
                    hex = false;
                else
                    value = value * 16 + d;
            }
            f(hex && digits == 4 ? value : 0);
            continue;
        }
        f(cp);
    }
    return chars;
}

// The parts of a text between the separators; two separators in a row give an empty part, and
// a text always has at least one part.
inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace zentrel::textcodes
