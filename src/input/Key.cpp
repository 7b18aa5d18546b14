/*
 * Turns key codes into display text. The lookup goes from the letter range through function keys
 * and numeric pad to a fixed table, and falls back to the character itself, encoded as UTF-8.
 */
#include "input/Key.h"

namespace zentrel {

namespace {

// Surrogates and values outside Unicode give "", since UTF-8 has no valid form for them. Code 219
// takes the two-byte branch: 219 >> 6 is 3 and 219 & 0x3F is 27, so the bytes are 0xC3 0x9B.
std::string charOf(int32_t code) {
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return "";
    auto c = static_cast<uint32_t>(code);
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// A null result tells the caller to go on to the character fallback.
const char* namedKey(int32_t code) {
    switch (code) {
        case 8:
            return "BACKSPACE";
        case 9:
            return "TAB";
        case 13:
            return "ENTER";
        case 16:
            return "SHIFT";
        case 17:
            return "CONTROL";
        case 20:
            return "CAPS LOCK";
        case 27:
            return "ESCAPE";
        case 32:
            return "SPACE";
        case 33:
            return "PAGE UP";
        case 34:
            return "PAGE DOWN";
        case 35:
            return "END";
        case 36:
            return "HOME";
        case 37:
            return "LEFT";
        case 38:
            return "UP";
        case 39:
            return "RIGHT";
        case 40:
            return "DOWN";
        case 45:
            return "INSERT";
        case 46:
            return "DELETE";
        case 106:
            return "NUMPAD MULTIPLY";
        case 107:
            return "NUMPAD ADD";
        case 108:
            return "NUMPAD ENTER";
        case 109:
            return "NUMPAD SUBTRACT";
        case 110:
            return "NUMPAD DECIMAL";
        case 111:
            return "NUMPAD DIVIDE";
        default:
            return nullptr;
    }
}

}  // namespace

// Code 112 lies in both the letter and the function-key range and comes back as "p"; 123 is past
// the letters and gives 123 - 111, so "F12".
std::string Key::nameOfKey(int32_t code) {
    // The ranges overlap; the order of the tests decides which name a shared code gets.
    if (code >= 97 && code <= 122) return charOf(code);
    if (code >= 112 && code <= 126) return "F" + std::to_string(code - 111);
    if (code >= 96 && code <= 105) return "NUMPAD " + std::to_string(code - 96);
    // The table has to come before the fallback, or 13 would yield a bare control character and
    // not "ENTER".
    if (const char* name = namedKey(code)) return name;
    return charOf(code);
}

}  // namespace zentrel
