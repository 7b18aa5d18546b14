/*
 * Turns bytes into text and back by streaming them through a small bit buffer, where count tells
 * how many low bits are still unread. Encoding takes 6 bits at a time and decoding 8, and both
 * look characters up in the same alphabet.
 */
#include "core/utils/Base64.h"

#include <array>

#include "platform/Log.h"

namespace zentrel::base64 {

namespace {

// Inverts the alphabet at compile time; -1 marks bytes that are not part of it.
constexpr std::array<int8_t, 256> decodingTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < ENCODINGS.size(); ++i)
        table[static_cast<uint8_t>(ENCODINGS[i])] = static_cast<int8_t>(i);
    return table;
}

}  // namespace

std::string encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t bits = 0;
    int count = 0;
    for (uint8_t b : bytes) {
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out.push_back(ENCODINGS[(bits >> count) & 63]);
        }
    }
    // Left-over bits are filled with zeros on the right: the single byte 77 gives 19, then 77 << 4
    // & 63 = 16, so "TQ" and two padding characters.
    if (count > 0) out.push_back(ENCODINGS[(bits << (6 - count)) & 63]);
    if (out.size() % 4 == 2) out.append(2, PADDING);
    if (out.size() % 4 == 3) out.push_back(PADDING);
    return out;
}

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    static constexpr auto table = decodingTable();
    if (text.size() >= 2 && text[text.size() - 2] == PADDING)
        text.remove_suffix(2);
    else if (!text.empty() && text.back() == PADDING)
        text.remove_suffix(1);
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int8_t v = table[static_cast<uint8_t>(text[i])];
        if (v < 0) {
            platform::trace("Base64: character " +
                            std::to_string(static_cast<unsigned>(static_cast<uint8_t>(text[i]))) +
                            " at position " + std::to_string(i) + " is not in the alphabet; nothing decoded");
            return std::nullopt;
        }
        // At most 6 unread bits remain before a character is added, so 24 bits are ample.
        bits = ((bits << 6) | static_cast<uint32_t>(v)) & 0xFFFFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return out;
}

}  // namespace zentrel::base64
