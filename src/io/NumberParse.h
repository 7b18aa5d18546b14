#pragma once
// The number and flag rules every data reader shares. Data files are written by the editor and
// by hand, so a reader takes the longest sensible prefix instead of rejecting a value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel {

// "0x"/"0X" as the very first characters: hexadecimal (wrapping to 32 bits, so 0xFFFFFFFF is -1).
// Otherwise leading blanks, an optional sign, decimal digits up to the first other character;
// values beyond 32 bits are clamped. No digit at all reads as 0, and *hadDigits is set false.
int32_t parseInt(std::string_view text, bool* hadDigits = nullptr);

// The longest decimal number at the start after leading blanks (sign, digits, fraction,
// exponent); the rest is ignored. Text that does not begin with a number is NaN. "inf", "nan"
// and hexadecimal floats are not numbers here.
double parseFloat(std::string_view text);

// True exactly for the text "true".
inline bool parseBool(std::string_view text) {
    return text == "true";
}

// Splits at every occurrence of sep; an empty text gives one empty piece.
std::vector<std::string> splitText(std::string_view text, std::string_view sep);

}  // namespace zentrel
