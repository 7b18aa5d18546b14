/*
 * Turns a leaderboard entry into one line of text and back. Reading splits at commas, insists on
 * four fields and then converts each number leniently, so a bad number falls back to a default
 * while a wrong field count rejects the whole text.
 */
#include "steamwrap/LeaderboardScore.h"

#include <cctype>
#include <vector>

namespace zentrel {

namespace {

// "0x" + hexadecimal digits (always a value, 0 without digits), else optional blanks, a sign and
// decimal digits (no value without a digit). Reading stops at the first character that does not
// fit; the result wraps to 32 bits.
std::optional<int32_t> readInteger(std::string_view s) {
    // Unsigned, so that a number too long for 32 bits wraps instead of overflowing a signed type:
    // "4294967295" reads as -1.
    uint32_t value = 0;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (size_t i = 2; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        return static_cast<int32_t>(value);
    }
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    // The hexadecimal test above looks only at the very start of the text, so "-0x10" lands here
    // and reads as 0, stopping at the x.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool digits = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        value = value * 10 + static_cast<uint32_t>(s[i] - '0');
        digits = true;
    }
    if (!digits) return std::nullopt;
    return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

std::string LeaderboardScore::toString() const {
    return leaderboardId + "," + std::to_string(score) + "," + std::to_string(detail) + "," +
           std::to_string(rank);
}

std::optional<LeaderboardScore> LeaderboardScore::fromString(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // The last field has no comma after it. A text ending in a comma still adds an empty
        // field, so "a,5,," has four fields and gives detail 0 and rank -1.
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 4) return std::nullopt;
    return LeaderboardScore(std::string(parts[0]), readInteger(parts[1]).value_or(0),
                            readInteger(parts[2]).value_or(0), readInteger(parts[3]).value_or(-1));
}

}  // namespace zentrel
