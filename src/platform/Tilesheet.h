#pragma once
// An image and a list of tile rectangles in it, drawn in batches with drawTiles.
//
// drawTiles reads a flat list of numbers, one record per tile: x, y (where the tile's centre
// goes, in the Graphics' coordinates), tile id; then, only when the flag is set and in this
// order: scale (TILE_SCALE), rotation in radians, clockwise (TILE_ROTATION), the 2×2 matrix
// a, b, c, d (TILE_TRANS_2x2; when set, scale and rotation are not read), red, green, blue
// multipliers 0..1 (TILE_RGB), alpha 0..1 (TILE_ALPHA). Multipliers are clamped to 0..1. One
// blend flag applies to the whole call (ADD wins over MULTIPLY over SCREEN); with none, the
// owner's blend mode applies.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {

class Graphics;

class Tilesheet {
public:
    static constexpr int TILE_SCALE = 1;
    static constexpr int TILE_ROTATION = 2;
    static constexpr int TILE_RGB = 4;
    static constexpr int TILE_ALPHA = 8;
    static constexpr int TILE_TRANS_2x2 = 16;
    static constexpr int TILE_BLEND_NORMAL = 0;
    static constexpr int TILE_BLEND_ADD = 0x10000;
    static constexpr int TILE_BLEND_MULTIPLY = 0x20000;
    static constexpr int TILE_BLEND_SCREEN = 0x40000;

    // The image may be null (every drawTiles then draws nothing).
    explicit Tilesheet(std::shared_ptr<BitmapData> image) : image(std::move(image)) {}

    // Adds a tile and returns its id (0, 1, ... in order of addition). `centre` is the point of
    // the tile, relative to its top-left corner, that is placed at the record's x, y and about
    // which it scales and rotates; none means the top-left corner.
    int addTileRect(const Rectangle& rect, std::optional<Point> centre = std::nullopt);

    int numTiles() const { return static_cast<int>(rects.size()); }
    const Rectangle& tileRect(int id) const { return rects.at(id); }
    Point tileCentre(int id) const { return centres.at(id); }
    const std::shared_ptr<BitmapData>& bitmapData() const { return image; }

    void drawTiles(Graphics& graphics, std::span<const double> data, bool smooth = false, int flags = 0,
                   int count = -1) const;
    void drawTiles(Graphics& graphics, std::span<const float> data, bool smooth = false, int flags = 0,
                   int count = -1) const;

private:
    std::shared_ptr<BitmapData> image;
    std::vector<Rectangle> rects;
    std::vector<Point> centres;
};

}  // namespace platform
