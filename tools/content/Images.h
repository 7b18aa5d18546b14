#pragma once
// Pixel art: images, the palette their text grids draw with, and PNG encoding.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Source.h"

namespace content {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Copies the left `columns` pixels of each row of `from` (all when negative).
    void blit(const Image& from, int dx, int dy, int columns = -1) {
        const int w = columns < 0 ? from.width : std::min(columns, from.width);
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < w; ++x)
                if (dx + x < width && dy + y < height) at(dx + x, dy + y) = from.at(x, y);
    }
};

// The PNG file of the image: the same image gives the same bytes.
std::string encodePng(const Image& img);

// The colours of palette.txt by character.
class Palette {
public:
    void load(const Source& src) {
        for (size_t i = 0; i < src.lines.size(); ++i) {
            if (isBlankOrComment(src.lines[i])) continue;
            auto t = tokens(src.lines[i]);
            if (t.size() < 2 || t[0].size() != 1 || t[1].size() != 6)
                src.fail(i, "expected \"CHAR RRGGBB name\"");
            if (t[0] == ".") src.fail(i, "\".\" is always transparent");
            uint32_t rgb = 0;
            auto [end, ec] = std::from_chars(t[1].data(), t[1].data() + 6, rgb, 16);
            if (ec != std::errc() || end != t[1].data() + 6) src.fail(i, "\"" + t[1] + "\" is not a colour");
            if (colours.count(t[0][0])) src.fail(i, "the character " + t[0] + " is defined twice");
            colours[t[0][0]] = 0xFF000000u | rgb;
        }
    }
    bool has(char c) const { return c == '.' || colours.count(c); }
    uint32_t colour(char c) const {
        if (c == '.') return 0;
        auto it = colours.find(c);
        return it == colours.end() ? 0 : it->second;
    }

private:
    std::map<char, uint32_t> colours;
};

// Reads `rows` grid lines of `width` characters starting at line `first`.
Image readGrid(const Source& src, size_t first, int width, int rows, const Palette& palette);

}  // namespace content
