// The CPU pixel operations of BitmapData: per-pixel reads and writes, byte transfers, the
// threshold test, channel copies and drawing one image through a matrix with a blend mode.

#include <algorithm>
#include <cmath>

#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Matrix.h"
#include "platform/PixelBlend.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {

namespace {

// The rectangle clipped to a w × h image, in whole pixels: x0, y0 inclusive, x1, y1 exclusive.
struct Span {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The far edge is rounded from x + width, not from the width alone: x 1.5 with width 2 gives x0 1
// and x1 3, so columns 1 and 2. A rectangle wholly outside gives x0 >= x1 or y0 >= y1, so callers
// test empty() before they subtract the edges.
Span clipTo(const Rectangle& r, int w, int h) {
    return {std::max(0, pixel::toPixel(r.x)), std::max(0, pixel::toPixel(r.y)),
            std::min(w, pixel::toPixel(r.x + r.width)), std::min(h, pixel::toPixel(r.y + r.height))};
}

// Returns how far the channel's byte is shifted in 0xAARRGGBB. Combined bits such as RED | GREEN
// (3) match no case and give -1, which copyChannel tests before it shifts.
int channelShift(int channel) {
    switch (channel) {
        case BitmapData::RED:
            return 16;
        case BitmapData::GREEN:
            return 8;
        case BitmapData::BLUE:
            return 0;
        case BitmapData::ALPHA:
            return 24;
        default:
            return -1;
    }
}

using Compare = bool (*)(uint32_t, uint32_t);

// Chosen once per call, so the pixel loop doesn't compare strings. The values compare as unsigned
// numbers, so alpha in the top byte outweighs the colours unless the mask removes it.
Compare comparison(const std::string& op) {
    if (op == "<") return [](uint32_t a, uint32_t b) { return a < b; };
    if (op == "<=") return [](uint32_t a, uint32_t b) { return a <= b; };
    if (op == ">") return [](uint32_t a, uint32_t b) { return a > b; };
    if (op == ">=") return [](uint32_t a, uint32_t b) { return a >= b; };
    if (op == "==") return [](uint32_t a, uint32_t b) { return a == b; };
    if (op == "!=") return [](uint32_t a, uint32_t b) { return a != b; };
    return nullptr;
}

// Bilinear sample of `img` at (u, v) in pixel units (pixel centres at .5), interpolated
// premultiplied so transparent neighbours add no colour; samples past the edge repeat it.
uint32_t bilinear(const std::vector<uint32_t>& px, int w, int h, double u, double v) {
    // Moves pixel centres onto whole numbers: u 2.5 gives fx 2 and uses column 2 alone, while u
    // 3.0 gives fx 2.5 and mixes columns 2 and 3 equally.
    double fx = u - 0.5, fy = v - 0.5;
    // Floor is needed below zero: u 0.2 gives fx -0.3, so x0 is -1 and tx 0.7. A plain cast would
    // give x0 0 and a negative weight.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    pixel::Premul acc{};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            double weight = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            if (weight == 0) continue;
            // Needs an image of at least 1 × 1, since clamp requires its upper bound not to be
            // below the lower; draw returns early for an empty source.
            int sx = std::clamp(x0 + i, 0, w - 1), sy = std::clamp(y0 + j, 0, h - 1);
            pixel::Premul p = pixel::premultiply(px[static_cast<size_t>(sy) * w + sx]);
            for (int c = 0; c < 3; ++c) acc.c[c] += p.c[c] * weight;
            acc.a += p.a * weight;
        }
    }
    return pixel::straighten(acc);
}

}  // namespace

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint32_t& p = data[static_cast<size_t>(y) * w + x];
    // The top byte of rgb is dropped: 0x80112233 written over 0xFF000000 gives 0xFF112233.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    touch();
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& rect) const {
    const Span s = clipTo(rect, w, h);
    std::vector<uint8_t> out;
    if (s.empty()) return out;
    // The cast comes first so that the whole product is computed as size_t and not as int.
    out.reserve(static_cast<size_t>(s.x1 - s.x0) * (s.y1 - s.y0) * 4);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            uint32_t p = data[static_cast<size_t>(y) * w + x];
            // Shifting fixes the byte order whatever the machine's endianness: 0x80FF4020 is
            // stored as 80, FF, 40, 20.
            out.push_back(static_cast<uint8_t>(p >> 24));
            out.push_back(static_cast<uint8_t>(p >> 16));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p));
        }
    }
    return out;
}

size_t BitmapData::setPixels(const Rectangle& rect, std::span<const uint8_t> bytes) {
    // Bytes are matched to the clipped rectangle, not the requested one: a width of 4 starting at
    // x -1 takes 3 pixels from the bytes for each row. That is the layout getPixels produces for
    // the same rectangle and image size.
    const Span s = clipTo(rect, w, h);
    if (s.empty()) return 0;
    const size_t wanted = static_cast<size_t>(s.x1 - s.x0) * (s.y1 - s.y0);
    size_t written = 0;
    // Only whole pixels are taken: 10 bytes fill two and the last 2 bytes are ignored. The row
    // loop repeats the test so that it ends as soon as the bytes do.
    for (int y = s.y0; y < s.y1 && (written + 1) * 4 <= bytes.size(); ++y) {
        for (int x = s.x0; x < s.x1 && (written + 1) * 4 <= bytes.size(); ++x, ++written) {
            const uint8_t* b = bytes.data() + written * 4;
            uint32_t p = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
            data[static_cast<size_t>(y) * w + x] = isTransparent ? p : (p | 0xFF000000u);
        }
    }
    if (written < wanted)
        trace("BitmapData.setPixels: " + std::to_string(bytes.size()) + " bytes hold " +
              std::to_string(written) + " of the " + std::to_string(wanted) +
              " pixels of the rectangle; the rest are left as they were");
    // When not even one pixel fitted, the version stays and the renderer has nothing to upload
    // again.
    if (written > 0) touch();
    return written;
}

int BitmapData::threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                          const std::string& operation, uint32_t threshold, uint32_t color, uint32_t mask,
                          bool copySource) {
    // Tested before clipping, so an unknown operation is logged even when the rectangles do not
    // overlap.
    const Compare test = comparison(operation);
    if (!test) {
        trace("BitmapData.threshold: unknown operation \"" + operation + "\"");
        return 0;
    }
    const CopyArea area = clipCopy(source, sourceRect, destPoint);
    if (area.empty()) return 0;
    // The source may be this image: read every pixel before any is written.
    const std::vector<uint32_t> snapshot = &source == this ? data : std::vector<uint32_t>{};
    // Another image is read in place through the reference; only drawing from itself costs a copy
    // of the pixels.
    const std::vector<uint32_t>& src = &source == this ? snapshot : source.data;
    // Both sides are masked alike. With mask 0x00FF0000 and threshold 0x00800000, the pixel
    // 0xFF903010 is compared as 0x00900000, so ">" matches on red alone.
    const uint32_t limit = threshold & mask;
    int matched = 0;
    for (int row = 0; row < area.h; ++row) {
        for (int col = 0; col < area.w; ++col) {
            uint32_t p = src[static_cast<size_t>(area.sy + row) * source.w + area.sx + col];
            uint32_t& d = data[static_cast<size_t>(area.dy + row) * w + area.dx + col];
            if (test(p & mask, limit)) {
                d = color;
                ++matched;
            } else if (copySource) {
                d = p;
            }
            // Both color and the source pixel may carry a lower alpha, and color defaults to 0, so
            // an opaque image needs its alpha set again.
            if (!isTransparent) d |= 0xFF000000u;
        }
    }
    touch();
    return matched;
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             int sourceChannel, int destChannel) {
    const int from = channelShift(sourceChannel), to = channelShift(destChannel);
    if (from < 0 || to < 0) {
        trace("BitmapData.copyChannel: " + std::to_string(from < 0 ? sourceChannel : destChannel) +
              " is not a channel (1 red, 2 green, 4 blue, 8 alpha)");
        return;
    }
    if (to == 24 && !isTransparent) return;  // an opaque image has no alpha to change
    const CopyArea area = clipCopy(source, sourceRect, destPoint);
    if (area.empty()) return;
    const std::vector<uint32_t> snapshot = &source == this ? data : std::vector<uint32_t>{};
    const std::vector<uint32_t>& src = &source == this ? snapshot : source.data;
    for (int row = 0; row < area.h; ++row) {
        for (int col = 0; col < area.w; ++col) {
            uint32_t p = src[static_cast<size_t>(area.sy + row) * source.w + area.sx + col];
            // Makes ALPHA read as 255 from an opaque source, whatever its top byte holds.
            if (!source.isTransparent) p |= 0xFF000000u;
            uint32_t& d = data[static_cast<size_t>(area.dy + row) * w + area.dx + col];
            // Clears the target byte, then puts the source byte there: red to blue with p
            // 0xFF804020 and d 0xFF112233 gives 0xFF112280.
            d = (d & ~(0xFFu << to)) | (((p >> from) & 0xFF) << to);
        }
    }
    touch();
}

// Works backwards: it visits the target pixels within the transformed source's bounds and maps
// each centre back into the source, so enlarging leaves no holes between pixels.
void BitmapData::draw(const BitmapData& source, const Matrix& matrix, BlendMode blend, bool smoothing) {
    if (source.w <= 0 || source.h <= 0 || w <= 0 || h <= 0) return;
    // A zero determinant means the matrix flattens the image to a line or point and has no inverse
    // to map back with.
    const double det = matrix.a * matrix.d - matrix.b * matrix.c;
    if (det == 0 || !std::isfinite(det) || !std::isfinite(matrix.tx) || !std::isfinite(matrix.ty)) return;
    // The target pixels the source's corners can reach.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // All four corners are needed because a rotation or a negative scale can make any of them the
    // outermost.
    for (Point corner : {Point{0, 0}, Point{double(source.w), 0}, Point{0, double(source.h)},
                         Point{double(source.w), double(source.h)}}) {
        Point p = matrix.transformPoint(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, pixel::toPixel(minX)), y0 = std::max(0, pixel::toPixel(minY));
    // The + 1 turns the last pixel reached into an exclusive end: a maxX of 2.5 gives 3, so column
    // 2 is still visited. Any surplus column or row fails the source bounds test below.
    const int x1 = std::min(w, pixel::toPixel(maxX) + 1), y1 = std::min(h, pixel::toPixel(maxY) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    const std::vector<uint32_t> snapshot = &source == this ? data : std::vector<uint32_t>{};
    const std::vector<uint32_t>& src = &source == this ? snapshot : source.data;
    const Matrix back = matrix.inverted();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // At scale 2, target columns 0 and 1 map to 0.25 and 0.75, both in source column 0,
            // and column 2 maps to 1.25 in source column 1.
            const Point at = back.transformPoint({x + 0.5, y + 0.5});
            // Written as a negated test so that NaN is skipped too. What passes is at least 0 and
            // below the size, so the casts below give valid indexes.
            if (!(at.x >= 0 && at.y >= 0 && at.x < source.w && at.y < source.h)) continue;
            uint32_t p = smoothing ? bilinear(src, source.w, source.h, at.x, at.y)
                                   : src[static_cast<size_t>(at.y) * source.w + static_cast<size_t>(at.x)];
            // Set before blending, because the blend takes the source's alpha from p.
            if (!source.isTransparent) p |= 0xFF000000u;
            uint32_t& d = data[static_cast<size_t>(y) * w + x];
            d = pixel::blend(blend, p, d);
            if (!isTransparent) d |= 0xFF000000u;
        }
    }
    touch();
}

}  // namespace platform
