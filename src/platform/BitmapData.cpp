/*
 * Holds an image as one row-by-row array of 32-bit ARGB pixels, with filling, copying, pixel
 * access, and PNG reading and writing. Coordinates are clipped, so work outside the image is
 * skipped rather than reported. An image marked opaque has its alpha forced to 255 on the writes
 * made here, except through mutablePixels, which hands out the raw array. Changes to the pixels
 * are marked with touch(), and the end of an image's pixels is announced by id to a single release
 * listener. Loading reads a file into memory and passes it to decode, which logs the reason and
 * returns null on failure.
 */
#include "platform/BitmapData.h"

#include <spng.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/DisplayObject.h"
#include "platform/Log.h"
#include "platform/Matrix.h"
#include "platform/PixelBlend.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

namespace {

// Atomic so that images may be created on several threads and still get distinct ids. Counting
// starts at 1, leaving 0 unused.
std::atomic<uint64_t> nextSerial{1};

// A function-local static exists from its first use, whatever order other files' statics are set
// up in; the listener below is held the same way.
std::mutex& releaseMutex() {
    static std::mutex m;
    return m;
}
std::function<void(uint64_t)>& releaseListener() {
    static std::function<void(uint64_t)> f;
    return f;
}
// The listener runs with the mutex held, so it must not destroy or dispose an image or replace the
// listener: the mutex is not recursive. In return, once setReleaseListener returns, the old
// listener is no longer running.
void notifyRelease(uint64_t serial) {
    std::lock_guard lock(releaseMutex());
    if (releaseListener()) releaseListener()(serial);
}

}  // namespace

// Negative sides become 0, giving an empty image. w and h have to be initialised before data,
// whose size is computed from them, in size_t so the product does not overflow int. For an opaque
// image a fill of 0x00112233 is stored as 0xFF112233.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : id(nextSerial++),
      w(std::max(0, width)),
      h(std::max(0, height)),
      isTransparent(transparent),
      data(static_cast<size_t>(w) * static_cast<size_t>(h),
           transparent ? fillColor : (fillColor | 0xFF000000u)) {}

// The copy gets its own id, so the release of one image is not taken for the release of the other.
BitmapData::BitmapData(const BitmapData& other)
    : id(nextSerial++), w(other.w), h(other.h), isTransparent(other.isTransparent), data(other.data) {}

BitmapData::~BitmapData() {
    notifyRelease(id);
}

void BitmapData::setReleaseListener(std::function<void(uint64_t)> listener) {
    std::lock_guard lock(releaseMutex());
    releaseListener() = std::move(listener);
}

// Leaves a valid 0 x 0 image: reads then give 0 and writes are clipped away. The destructor
// announces the same id again later, so the listener has to accept an id it has already seen.
void BitmapData::dispose() {
    data.clear();
    data.shrink_to_fit();
    w = h = 0;
    touch();
    notifyRelease(id);
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
    int x0 = std::max(0, pixel::toPixel(rect.x)), y0 = std::max(0, pixel::toPixel(rect.y));
    // The far edge is converted as a whole instead of adding a converted width, so two rectangles
    // sharing an edge meet at the same pixel, with no gap or overlap. The far edge itself is
    // excluded.
    int x1 = std::min(w, pixel::toPixel(rect.x + rect.width)),
        y1 = std::min(h, pixel::toPixel(rect.y + rect.height));
    if (x0 >= x1 || y0 >= y1) return;
    if (!isTransparent) argb |= 0xFF000000u;
    // Replaces the pixels, alpha included; nothing is blended.
    for (int y = y0; y < y1; ++y)
        std::fill(data.begin() + static_cast<size_t>(y) * w + x0,
                  data.begin() + static_cast<size_t>(y) * w + x1, argb);
    touch();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    const CopyArea area = clipCopy(source, sourceRect, destPoint);
    if (area.empty()) return;
    const int sx = area.sx, sy = area.sy, dx = area.dx, dy = area.dy, sw = area.w, sh = area.h;
    // Copying within one image: read from a snapshot so overlapping areas come out right.
    std::vector<uint32_t> snapshot;
    const std::vector<uint32_t>* src = &source.data;
    if (&source == this) {
        snapshot = data;
        src = &snapshot;
    }
    for (int row = 0; row < sh; ++row) {
        // The stride is each image's own width, so source and target may differ in size. clipCopy
        // has already confined both areas, which is why the loops need no bounds checks.
        const uint32_t* s = src->data() + static_cast<size_t>(sy + row) * source.w + sx;
        uint32_t* d = data.data() + static_cast<size_t>(dy + row) * w + dx;
        for (int col = 0; col < sw; ++col) {
            // The stored alpha of an opaque source is not relied on, since mutablePixels lets
            // callers write any value there.
            uint32_t p = source.isTransparent ? s[col] : (s[col] | 0xFF000000u);
            // Without mergeAlpha the source pixel replaces the target outright, so a transparent
            // source pixel also clears it.
            if (mergeAlpha) p = pixel::over(p, d[col]);
            d[col] = isTransparent ? p : (p | 0xFF000000u);
        }
    }
    touch();
}

void BitmapData::draw(DisplayObject& source) {
    draw(source, Matrix{});
}

void BitmapData::draw(DisplayObject& source, const Matrix& matrix) {
    Renderer* r = Renderer::current();
    if (!r) {
        trace("BitmapData.draw: no rendering context (no stage has been created)");
        return;
    }
    r->drawInto(*this, source, matrix);
}

bool BitmapData::savePNG(const std::string& path) const {
    if (w <= 0 || h <= 0) {
        trace("Could not write image " + path + ": the image is empty");
        return false;
    }
    std::vector<uint8_t> rgba(data.size() * 4);
    for (size_t i = 0; i < data.size(); ++i) {
        uint32_t p = data[i];
        // Unpacks ARGB into the byte order PNG uses: 0x80112233 becomes 11 22 33 80. Shifting
        // makes this independent of the machine's byte order.
        rgba[i * 4] = (p >> 16) & 0xFF;
        rgba[i * 4 + 1] = (p >> 8) & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = p >> 24;
    }
    std::vector<uint8_t> png;
    // The encoder may deliver its output in several pieces, so each one is appended.
    auto sink = [](void* ctx, void* bytes, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
    };
    if (!stbi_write_png_to_func(sink, &png, w, h, 4, rgba.data(), w * 4) || png.empty()) {
        trace("Could not write image " + path + ": PNG encoding failed");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Tested after close because buffered bytes may only reach the disk then, and a full disk
    // would show up no earlier. A file that could not be opened ends here too.
    if (!out) {
        trace("Could not write image " + path + ": cannot write the file");
        return false;
    }
    return true;
}

std::shared_ptr<BitmapData> BitmapData::decode(std::span<const uint8_t> bytes, const std::string& what) {
    auto fail = [&](const std::string& fault) {
        trace("Could not decode image " + what + ": " + fault);
        return nullptr;
    };
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.empty()) return fail("no data");
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0)
        return fail("not a PNG file");

    // The unique_ptr frees the decoder on every return below, failures included.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) return fail("out of memory");
    // Chunks the decoder keeps (text, colour profiles) are bounded one by one and together; the
    // image data is streamed and bounded by the size limit.
    spng_set_image_limits(ctx.get(), maxImageSide, maxImageSide);
    spng_set_chunk_limits(ctx.get(), size_t(1) << 20, size_t(4) << 20);
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());

    spng_ihdr header{};
    int err = spng_get_ihdr(ctx.get(), &header);
    if (err == SPNG_EUSER_WIDTH || err == SPNG_EUSER_HEIGHT) {
        // The header has been read by now: its width and height follow the chunk's length and type.
        auto at = [&](size_t i) {
            return (uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) |
                   (uint32_t(bytes[i + 2]) << 8) | bytes[i + 3];
        };
        // The width sits at 8 signature bytes + 4 length + 4 type = 16 and the height 4 bytes
        // later, both with the high byte first: 00 00 40 00 reads as 16384.
        return fail("the image is " + std::to_string(at(16)) + " x " + std::to_string(at(20)) +
                    " pixels, over the limit of " + std::to_string(maxImageSide) + " x " +
                    std::to_string(maxImageSide));
    }
    size_t size = 0;
    // Skipped if the header already failed, so the first error is the one reported below.
    if (!err) err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    auto fault = [](int err) {
        return err == SPNG_IO_EOF ? std::string("the file is cut short") : spng_strerror(err);
    };
    if (err) return fail(fault(err));
    // Sized only after the header has passed the side limits, so a small file claiming huge
    // dimensions does not cause a huge allocation.
    std::vector<uint8_t> rgba(size);
    // Palette and colour-key transparency become alpha; 16-bit samples keep their high byte; no
    // gamma correction, so the pixels are the file's own.
    err = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (err) return fail(fault(err));

    auto bmp = std::make_shared<BitmapData>(static_cast<int>(header.width), static_cast<int>(header.height),
                                            true, 0);
    auto& px = bmp->data;
    for (size_t i = 0; i < px.size(); ++i) {
        const uint8_t* p = rgba.data() + i * 4;
        // The reverse of the unpacking in savePNG: bytes 11 22 33 80 become 0x80112233.
        px[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return bmp;
}

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("Could not load image " + path + ": cannot open the file");
        return nullptr;
    }
    // An empty file opens without error and is reported by decode as having no data.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, path);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    // Outside the image the result is 0, the same as a fully transparent black pixel, so callers
    // who must tell them apart check the bounds themselves.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return data[static_cast<size_t>(y) * w + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[static_cast<size_t>(y) * w + x] = isTransparent ? argb : (argb | 0xFF000000u);
    touch();
}

BitmapData::CopyArea BitmapData::clipCopy(const BitmapData& source, const Rectangle& sourceRect,
                                          const Point& destPoint) const {
    int sx = pixel::toPixel(sourceRect.x), sy = pixel::toPixel(sourceRect.y);
    int sw = pixel::toPixel(sourceRect.x + sourceRect.width) - sx,
        sh = pixel::toPixel(sourceRect.y + sourceRect.height) - sy;
    int dx = pixel::toPixel(destPoint.x), dy = pixel::toPixel(destPoint.y);
    // Clip to the source, then to this image.
    if (sx < 0) sw += sx, dx -= sx, sx = 0;
    // Cutting at the source's near edge shifts the target by the same amount, so the remaining
    // pixels land where they would have anyway. Horizontally, sx -2, sw 10, dx 1 become sx 0, sw
    // 8, dx 3; a source 5 wide cuts sw to 5, and a target 6 wide to 3.
    if (sy < 0) sh += sy, dy -= sy, sy = 0;
    sw = std::min(sw, source.w - sx);
    sh = std::min(sh, source.h - sy);
    // Raising sx here needs no second check against the source, because sw shrinks equally and sx
    // + sw stays put: sx 0, sw 5, dx -4 become sx 4, sw 1, dx 0.
    if (dx < 0) sw += dx, sx -= dx, dx = 0;
    if (dy < 0) sh += dy, sy -= dy, dy = 0;
    sw = std::min(sw, w - dx);
    sh = std::min(sh, h - dy);
    // Areas that miss an image end up with a negative size, which becomes 0 so that the caller
    // sees an empty copy.
    return {sx, sy, dx, dy, std::max(0, sw), std::max(0, sh)};
}

std::vector<uint32_t>& BitmapData::mutablePixels() {
    // Marks the change when the array is handed out, before the caller writes. A caller that keeps
    // the reference and writes again later has to call this again for those writes to be marked.
    touch();
    return data;
}

}  // namespace platform
