#pragma once
// CPU-side image: 32-bit ARGB pixels (0xAARRGGBB, straight alpha), row by row from the top left.
// The renderer uploads it to a texture on first draw and again after the pixels change.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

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

    // Writes the image as PNG; false and a log line naming the file on failure.
    bool savePNG(const std::string& path) const;

    // Called with the serial of every image that is disposed or destroyed, from the thread that
    // does it (the renderer uses it to free textures). An empty function removes the listener.
    static void setReleaseListener(std::function<void(uint64_t)> listener);

protected:
    void touch() { ++changeCount; }

private:
    uint64_t id;
    int w, h;
    bool isTransparent;
    std::vector<uint32_t> data;
    uint64_t changeCount = 1;
};

}  // namespace platform
