/*
 * Turns numbers and text into the form that XML attributes and content can hold.
 */
#include "Xml.h"

#include <charconv>

namespace content {

std::string num(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// One pass over the input, so the ampersands it adds are not escaped again: a<b gives a&lt;b.
// Apostrophes pass unchanged, so attributes need double quotes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace content
