/*
 * Turns pictures typed as characters into pixels and pixels into PNG bytes. Palette::load must run
 * before readGrid, which looks each character up in it. Colours are held as 0xAARRGGBB throughout,
 * and encodePng splits them into bytes.
 */
#include "Images.h"

#include <stb/stb_image_write.h>

#include <charconv>

namespace content {

std::string encodePng(const Image& img) {
    std::vector<uint8_t> rgba(img.pixels.size() * 4);
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        // Shifting gives the order R, G, B, A whatever the machine's byte order: 0xFF102030
        // becomes 10 20 30 FF.
        const uint32_t p = img.pixels[i];
        rgba[i * 4] = (p >> 16) & 0xFF;
        rgba[i * 4 + 1] = (p >> 8) & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = p >> 24;
    }
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb takes; the string arrives
    // through ctx. Appending lets the data come in several pieces.
    auto sink = [](void* ctx, void* bytes, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(bytes), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &png, img.width, img.height, 4, rgba.data(), img.width * 4))
        throw Fault("PNG encoding failed for a " + std::to_string(img.width) + " x " +
                    std::to_string(img.height) + " image");
    return png;
}

void Palette::load(const Source& src) {
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t.size() < 2 || t[0].size() != 1 || t[1].size() != 6)
            src.fail(i, "expected \"CHAR RRGGBB name\"");
        if (t[0] == ".") src.fail(i, "\".\" is always transparent");
        uint32_t rgb = 0;
        auto [end, ec] = std::from_chars(t[1].data(), t[1].data() + 6, rgb, 16);
        // from_chars stops at the first character that is no hex digit without reporting an error,
        // so "12G456" is caught only by the test of `end`.
        if (ec != std::errc() || end != t[1].data() + 6) src.fail(i, "\"" + t[1] + "\" is not a colour");
        if (colours.count(t[0][0])) src.fail(i, "the character " + t[0] + " is defined twice");
        // The alpha byte is set to full, so FF8000 is stored as 0xFFFF8000.
        colours[t[0][0]] = 0xFF000000u | rgb;
    }
}

Image readGrid(const Source& src, size_t first, int width, int rows, const Palette& palette) {
    Image img(width, rows);
    for (int r = 0; r < rows; ++r) {
        // Rows are taken from consecutive lines; a blank line or comment among them is not skipped
        // but read as a row.
        const size_t li = first + static_cast<size_t>(r);
        if (li >= src.lines.size())
            src.fail(src.lines.size() - 1,
                     "the picture ends after " + std::to_string(r) + " of " + std::to_string(rows) + " rows");
        const std::string& row = src.lines[li];
        // The exact width also keeps the lookups below inside the row.
        if (static_cast<int>(row.size()) != width)
            src.fail(li, "a row of " + std::to_string(row.size()) + " pixels where " + std::to_string(width) +
                             " are expected");
        for (int x = 0; x < width; ++x) {
            if (!palette.has(row[static_cast<size_t>(x)]))
                src.fail(li, std::string("the character '") + row[static_cast<size_t>(x)] +
                                 "' is not in the palette");
            img.at(x, r) = palette.colour(row[static_cast<size_t>(x)]);
        }
    }
    return img;
}
}  // namespace content
