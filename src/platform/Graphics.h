#pragma once
// Vector drawing and tile batches of a Shape or Sprite, kept as triangle batches in the owner's
// coordinates (pixels) in call order, and drawn under the owner's transform and alpha.
//
// Fills: each drawRect / drawCircle inside beginFill..endFill is filled on its own; a path of
// moveTo/lineTo inside a fill is closed and filled when the fill ends, a new fill begins or a
// new path starts (moveTo), and is shown even if endFill never comes. Overlapping shapes of one
// fill are all filled (no even-odd holes). Lines are drawn as quads of the line thickness
// (at least one pixel) with square-cut ends.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/BlendMode.h"
#include "platform/Matrix.h"
#include "platform/ObjectArena.h"

namespace platform {

class Tilesheet;
class Renderer;
struct RenderState;

// A coordinate as a float; values beyond float's range are pinned to its largest finite value
// (converting them would be undefined), NaN stays NaN.
inline float toFloat(double v) {
    constexpr double limit = 3.4e38;
    return v > limit    ? static_cast<float>(limit)
           : v < -limit ? static_cast<float>(-limit)
                        : static_cast<float>(v);
}

// A colour channel 0..1 as a byte (clamped; NaN gives 0).
inline uint8_t toByte(double v) {
    return v > 0 ? (v < 1 ? static_cast<uint8_t>(v * 255 + 0.5) : uint8_t{255}) : uint8_t{0};
}

// One corner of a triangle: position in pixels, texture coordinates 0..1, colour multipliers
// as bytes (255 = 1, straight alpha) and colour offsets in 127ths of the full channel (-127..127
// is -255..255 of it; exact at 0 and the ends, within one step of 255 between). The colour
// drawn is texel × multiplier + offset. 24 bytes, and the layout the renderer sends to GL as is;
// drawn content leaves the offsets 0 and the renderer writes a display object's into them.
struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
    int8_t ro = 0, go = 0, bo = 0, ao = 0;
};

// Two triangles covering a whole image of width × height pixels at the origin, untinted.
inline std::array<Vertex, 6> imageQuad(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {{{0, 0, 0, 0, 255, 255, 255, 255},
             {w, 0, 1, 0, 255, 255, 255, 255},
             {w, h, 1, 1, 255, 255, 255, 255},
             {0, 0, 0, 0, 255, 255, 255, 255},
             {w, h, 1, 1, 255, 255, 255, 255},
             {0, h, 0, 1, 255, 255, 255, 255}}};
}

class Graphics {
public:
    // Removes all drawing; the line style and fill end too.
    void clear();
    // No outline for what follows.
    void lineStyle();
    // thickness in pixels (0 = hairline, one pixel); colour 0xRRGGBB (higher bits ignored); alpha 0..1.
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
    // Solid fill, colour 0xRRGGBB (higher bits ignored), alpha clamped to 0..1.
    void beginFill(uint32_t color, double alpha = 1);
    // Fill with an image; `matrix` maps image pixels to this Graphics' coordinates.
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = Matrix{},
                         bool repeat = true, bool smooth = false);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    // A rectangle whose corners are quarter ellipses ellipseWidth × ellipseHeight across (each
    // at most the rectangle's size); 0 gives square corners.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);

    // Appends a batch of tiles of `sheet` (the numbers are copied now; the caller may reuse its
    // list). Layout and flags: see Tilesheet. `count` limits how many numbers of `data` are read
    // (-1 = all). Records that do not fit are ignored, as are tiles whose id is not in the sheet.
    void drawTiles(const Tilesheet& sheet, std::span<const double> data, bool smooth = false, int flags = 0,
                   int count = -1);
    void drawTiles(const Tilesheet& sheet, std::span<const float> data, bool smooth = false, int flags = 0,
                   int count = -1);

    // Drawings live in the arena, beside the objects that own them: a render reads them all.
    using Vertices = std::vector<Vertex, ArenaAllocator<Vertex>>;

    // A run of triangles drawn with one texture (null = plain colour) and blend mode (unset = the
    // owner's).
    struct Batch {
        std::shared_ptr<BitmapData> texture;
        bool smooth = false;
        bool repeat = false;
        std::optional<BlendMode> blend;
        Vertices vertices;
    };
    using Batches = std::vector<Batch, ArenaAllocator<Batch>>;
    const Batches& batches() const { return items; }
    bool empty() const { return items.empty() && path.size() < 3 && pathLines.empty(); }

    // True when the point (in the owner's coordinates) lies on anything drawn, transparent
    // parts of tiles and bitmap fills included.
    bool hitTest(double x, double y) const;

    // Sends everything to the renderer under `state`.
    void render(Renderer& renderer, const RenderState& state) const;

private:
    enum class FillKind { None, Solid, Bitmap };
    struct Fill {
        FillKind kind = FillKind::None;
        uint8_t r = 0, g = 0, b = 0, a = 255;
        std::shared_ptr<BitmapData> bitmap;
        Matrix inverse;  // this Graphics' coordinates to image pixels
        bool repeat = true;
        bool smooth = false;
    };
    struct Line {
        bool on = false;
        double thickness = 0;
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    Batches items;
    Fill fill;
    Line line;
    double penX = 0, penY = 0;
    std::vector<Point> path;  // open fill path, starting at the last moveTo
    Vertices pathLines;       // outline of that path, drawn after its fill

    Batch& batchFor(const std::shared_ptr<BitmapData>& texture, bool smooth, bool repeat,
                    std::optional<BlendMode> blend);
    void flushPath();
    void drawClosed(const std::vector<Point>& polygon);
    void fillPolygon(const std::vector<Point>& polygon, Batches& out) const;
    void addSegment(double x0, double y0, double x1, double y1, Vertices& out) const;
    template <typename T>
    void drawTilesImpl(const Tilesheet& sheet, std::span<const T> data, bool smooth, int flags, int count);
};

}  // namespace platform
