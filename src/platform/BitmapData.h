#pragma once
// CPU-side image: 32-bit ARGB pixels (0xAARRGGBB, straight alpha), row by row from the top left.
// The renderer uploads it to a texture on first draw and again after the pixels change.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/BlendMode.h"

namespace platform {

class DisplayObject;
struct Matrix;
struct Point;
struct Rectangle;

class BitmapData {
public:
    // A width × height image filled with one colour (0xAARRGGBB).
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // A copy has its own identity (serial) and texture.
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData&) = delete;
    virtual ~BitmapData();

    // Neither side of a decoded image may be longer (the largest texture the game can use).
    static constexpr int maxImageSide = 8192;

    // Decodes a PNG; null and a log line naming `what` and the fault when it cannot (or when the
    // image is larger than maxImageSide on a side).
    static std::shared_ptr<BitmapData> decode(std::span<const uint8_t> bytes, const std::string& what);
    // Reads and decodes a file; null and a log line naming the file when it cannot.
    static std::shared_ptr<BitmapData> load(const std::string& path);

    int width() const { return w; }
    int height() const { return h; }
    bool transparent() const { return isTransparent; }

    uint32_t getPixel32(int x, int y) const;       // 0 outside the image
    void setPixel32(int x, int y, uint32_t argb);  // ignored outside the image
    const std::vector<uint32_t>& pixels() const { return data; }
    std::vector<uint32_t>& mutablePixels();  // marks the texture stale

    // Bumped whenever the pixels change, so the renderer knows to upload again.
    uint64_t version() const { return changeCount; }
    // Unique per image for the whole run (never reused, unlike the address).
    uint64_t serial() const { return id; }

    // Rectangles are in pixels; fractional edges are rounded down, and everything is clipped to
    // the images involved (nothing happens outside them). Non-transparent images stay opaque.
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Copies `sourceRect` of `source` (which may be this image) to `destPoint`. Without
    // mergeAlpha the pixels replace the destination's; with it they are laid over it by their
    // alpha.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);
    // Renders `source` and its children over this image; `matrix` maps the source's own
    // coordinates to image pixels (the source's own position, scale and rotation are not used).
    // Needs the stage's rendering context; without one it logs and does nothing.
    void draw(DisplayObject& source, const Matrix& matrix);
    void draw(DisplayObject& source);
    std::shared_ptr<BitmapData> clone() const { return std::make_shared<BitmapData>(*this); }
    // Frees the pixels and the texture; the image becomes 0 × 0.
    void dispose();

    // ---- pixel operations on the CPU ----------------------------------------------------------
    // Channel bits for copyChannel.
    static constexpr int RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8;

    // The colour 0xRRGGBB without alpha; 0 outside the image.
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Sets red, green and blue from 0xRRGGBB and keeps the pixel's alpha; ignored outside.
    void setPixel(int x, int y, uint32_t rgb);
    // The pixels of the rectangle (clipped to the image) as bytes A, R, G, B, row by row.
    std::vector<uint8_t> getPixels(const Rectangle& rect) const;
    // Writes bytes A, R, G, B row by row into the rectangle (clipped to the image). Stops when
    // the bytes run out (a log line then) and returns the number of pixels written.
    size_t setPixels(const Rectangle& rect, std::span<const uint8_t> bytes);
    // Pixels of `sourceRect` of `source` whose value, masked, compares with `threshold`
    // (masked) by `operation` ("<", "<=", ">", ">=", "==", "!=") become `color` at the matching
    // place from destPoint on; the others take the source's value when copySource and are left
    // alone otherwise. Returns the number of pixels that matched; an unknown operation changes
    // nothing and logs.
    int threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                  const std::string& operation, uint32_t threshold, uint32_t color = 0,
                  uint32_t mask = 0xFFFFFFFF, bool copySource = false);
    // Copies one channel (RED, GREEN, BLUE or ALPHA) of `sourceRect` of `source` into one channel
    // of this image from destPoint on; the other channels stay. A non-channel value logs and
    // changes nothing.
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     int sourceChannel, int destChannel);
    // Draws `source` over this image: each pixel whose centre `matrix` maps from inside the
    // source takes the source's colour there (the nearest pixel, or bilinear with smoothing),
    // laid over what is below by `blend`. `source` may be this image.
    void draw(const BitmapData& source, const Matrix& matrix, BlendMode blend = BlendMode::NORMAL,
              bool smoothing = false);

    // Writes the image as PNG; false and a log line naming the file on failure.
    bool savePNG(const std::string& path) const;

    // Called with the serial of every image that is disposed or destroyed, from the thread that
    // does it (the renderer uses it to free textures). An empty function removes the listener.
    static void setReleaseListener(std::function<void(uint64_t)> listener);

protected:
    void touch() { ++changeCount; }

    // A copy's rectangles after clipping to both images (w or h 0: nothing to copy).
    struct CopyArea {
        int sx, sy, dx, dy, w, h;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    CopyArea clipCopy(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint) const;

private:
    uint64_t id;
    int w, h;
    bool isTransparent;
    std::vector<uint32_t> data;
    uint64_t changeCount = 1;
};

}  // namespace platform
