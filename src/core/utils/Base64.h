#pragma once
// Base64 text of bytes over the standard alphabet, padded with "=" to a multiple of four.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::base64 {

inline constexpr std::string_view ENCODINGS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char PADDING = '=';

std::string encode(std::span<const uint8_t> bytes);
// The bytes of a text: a final "==" or "=" is dropped, the rest read 6 bits a character, and
// bits left over that do not fill a byte are dropped. None, with a log line naming the
// character and its position, when a character is outside the alphabet.
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace zentrel::base64
