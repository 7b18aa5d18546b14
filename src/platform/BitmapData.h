#pragma once
// CPU-side image: 32-bit ARGB pixels (0xAARRGGBB, straight alpha), row by row from the top left.
// The renderer uploads it to a texture on first draw and again after the pixels change.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class BitmapData {
public:
    // A width × height image filled with one colour (0xAARRGGBB).
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    virtual ~BitmapData();

    // Decodes a PNG (or any format the image decoder knows); null and a log line naming
    // `what` and the fault when it cannot.
    static std::shared_ptr<BitmapData> decode(std::span<const uint8_t> bytes, const std::string& what);
    // Reads and decodes a file; null and a log line naming the file when it cannot.
    static std::shared_ptr<BitmapData> load(const std::string& path);

    int width() const { return w; }
    int height() const { return h; }
    bool transparent() const { return isTransparent; }

    uint32_t getPixel32(int x, int y) const;  // 0 outside the image
    void setPixel32(int x, int y, uint32_t argb);  // ignored outside the image
    const std::vector<uint32_t>& pixels() const { return data; }
    std::vector<uint32_t>& mutablePixels();  // marks the texture stale

    // Bumped whenever the pixels change, so the renderer knows to upload again.
    uint64_t version() const { return changeCount; }

protected:
    void touch() { ++changeCount; }

private:
    int w, h;
    bool isTransparent;
    std::vector<uint32_t> data;
    uint64_t changeCount = 1;
};

}  // namespace platform
