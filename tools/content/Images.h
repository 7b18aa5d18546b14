#pragma once
// Pixel art: images, the palette their text grids draw with, and PNG encoding.

#include <algorithm>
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
    // palette.txt: one colour a line, "CHAR RRGGBB name".
    void load(const Source& src);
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
