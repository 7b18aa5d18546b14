// PNG decoding: every colour type and bit depth comes out as straight-alpha ARGB, interlaced or not;
// broken or oversized files give no image and a log line naming the file and the fault.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// Appends the value most significant byte first, the byte order of PNG's integers: 0x01020304 goes
// out as 01 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Builds a chunk as length, type, body and CRC. The length counts the body alone while the CRC
// runs over type and body, hence the joined copy; a chunk with no body still takes 12 bytes.
// Exactly four characters of the type are read.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    put32(png, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    put32(png, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A small PNG writer for the cases below: samples are given per pixel, channel by channel, at the
// image's bit depth; rows use filter 0; interlaced images are written as the seven Adam7 passes.
struct PngImage {
    PngImage(int width, int height, int bitDepth, int colourType, bool interlaced,
             std::vector<uint16_t> samples, std::vector<uint8_t> palette = {},
             std::vector<uint8_t> transparency = {})
        : width(width),
          height(height),
          bitDepth(bitDepth),
          colourType(colourType),
          interlaced(interlaced),
          samples(std::move(samples)),
          palette(std::move(palette)),
          transparency(std::move(transparency)) {}

    int width, height, bitDepth, colourType;
    bool interlaced;
    // One entry per channel of each pixel, so width * height * channels() of them. Each must fit
    // in the bit depth, as the packing in appendRow does not mask them.
    std::vector<uint16_t> samples;
    // Raw chunk bodies. The palette is RGB triples; the transparency bytes are one alpha per
    // palette entry for colour type 3, or a two-byte key per channel for types 0 and 2.
    std::vector<uint8_t> palette, transparency;

    int channels() const {
        switch (colourType) {
            case 0:
            case 3:
                return 1;
            case 2:
                return 3;
            case 4:
                return 2;
            default:
                return 4;
        }
    }

    // Appends one row of the image, or of an interlace pass, taking every dx-th pixel from x0 on.
    // Samples are packed from the high bits down: the 2-bit row 0, 1, 2, 3 becomes the single byte
    // 0x1B.
    void appendRow(std::vector<uint8_t>& raw, int y, int x0, int dx) const {
        raw.push_back(0);
        uint32_t acc = 0;
        int bits = 0;
        for (int x = x0; x < width; x += dx) {
            for (int c = 0; c < channels(); ++c) {
                uint16_t s = samples[(static_cast<size_t>(y) * width + x) * channels() + c];
                if (bitDepth == 16) {
                    raw.push_back(static_cast<uint8_t>(s >> 8));
                    raw.push_back(static_cast<uint8_t>(s));
                    continue;
                }
                acc = (acc << bitDepth) | s;
                bits += bitDepth;
                // The depths packed here (1, 2, 4 and 8) divide 8, so the count lands on 8 exactly
                // and a sample never straddles two bytes.
                if (bits == 8) raw.push_back(static_cast<uint8_t>(acc)), acc = 0, bits = 0;
            }
        }
        // Each row starts on a byte boundary, so a partial last byte is padded with zeros on the
        // right: the 1-bit row 0, 1, 1, 0 leaves acc = 6 with 4 bits and is written as 0x60.
        if (bits) raw.push_back(static_cast<uint8_t>(acc << (8 - bits)));
    }

    std::vector<uint8_t> encode() const {
        std::vector<uint8_t> raw;
        if (!interlaced) {
            for (int y = 0; y < height; ++y) appendRow(raw, y, 0, 1);
        } else {
            // Each pass is {first x, first y, x step, y step}.
            const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
            for (auto& p : passes) {
                // A pass without columns must add nothing, not even filter bytes, or the decoder
                // would take them for later rows. In an image 3 wide the second pass starts at x =
                // 4 and is skipped; a pass that starts below the last row ends by itself in the y
                // loop.
                if (p[0] >= width) continue;
                for (int y = p[1]; y < height; y += p[3]) appendRow(raw, y, p[0], p[2]);
            }
        }
        std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<uint8_t> header;
        put32(header, static_cast<uint32_t>(width));
        put32(header, static_cast<uint32_t>(height));
        // After the sides come bit depth, colour type, compression method 0, filter method 0 and
        // the interlace flag, which makes 13 bytes of header in all.
        header.insert(header.end(), {static_cast<uint8_t>(bitDepth), static_cast<uint8_t>(colourType), 0, 0,
                                     static_cast<uint8_t>(interlaced)});
        chunk(png, "IHDR", header);
        // PNG wants the palette before the transparency, and both before the image data.
        if (!palette.empty()) chunk(png, "PLTE", palette);
        if (!transparency.empty()) chunk(png, "tRNS", transparency);
        // compressBound gives the worst case; compress then sets size to the bytes it really
        // wrote, and the buffer is cut to that so no slack ends up in the chunk.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::vector<uint8_t> packed(size);
        compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
        packed.resize(size);
        chunk(png, "IDAT", packed);
        chunk(png, "IEND", {});
        return png;
    }
};

struct ColourCase {
    const char* name;
    PngImage image;
    std::vector<uint32_t> expected;  // 0xAARRGGBB, row by row
};

// Sixteen-bit samples keep their high byte; low bit depths are scaled to the full 0..255 range;
// a tRNS colour key makes exactly the matching pixels transparent; alpha stays straight.
const std::vector<ColourCase> colourCases = {
    {"gray 1-bit", {4, 1, 1, 0, false, {0, 1, 1, 0}}, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
    {"gray 2-bit", {4, 1, 2, 0, false, {0, 1, 2, 3}}, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"gray 4-bit", {3, 1, 4, 0, false, {0x0, 0x5, 0xF}}, {0xFF000000, 0xFF555555, 0xFFFFFFFF}},
    {"gray 8-bit with a colour key",
     {2, 1, 8, 0, false, {0x40, 0x41}, {}, {0x00, 0x40}},
     {0x00404040, 0xFF414141}},
    {"gray 16-bit", {2, 1, 16, 0, false, {0x12FF, 0xFFFF}}, {0xFF121212, 0xFFFFFFFF}},
    {"gray and alpha 8-bit", {1, 1, 8, 4, false, {0x80, 0x20}}, {0x20808080}},
    {"gray and alpha 16-bit", {1, 1, 16, 4, false, {0xABCD, 0x7F00}}, {0x7FABABAB}},
    {"RGB 8-bit with a colour key",
     {2, 1, 8, 2, false, {1, 2, 3, 4, 5, 6}, {}, {0, 1, 0, 2, 0, 3}},
     {0x00010203, 0xFF040506}},
    {"RGB 16-bit", {1, 1, 16, 2, false, {0x1234, 0x5678, 0x9ABC}}, {0xFF12569A}},
    {"palette 2-bit with partial transparency",
     {3, 1, 2, 3, false, {0, 1, 2}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0x11, 0x80}},
     {0x110A141E, 0x8028323C, 0xFF46505A}},
    {"palette 8-bit", {2, 1, 8, 3, false, {1, 0}, {1, 2, 3, 4, 5, 6}}, {0xFF040506, 0xFF010203}},
    {"RGBA 8-bit keeps straight alpha", {1, 1, 8, 6, false, {0x10, 0x20, 0x30, 0x40}}, {0x40102030}},
    {"RGBA 16-bit", {1, 1, 16, 6, false, {0x1122, 0x3344, 0x5566, 0x7788}}, {0x77113355}},
    {"RGBA 8-bit interlaced",
     {3, 3, 8, 6, true, {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255,  // row 0
                         4, 0, 0, 255, 5, 0, 0, 128, 6, 0, 0, 255,  // row 1
                         7, 0, 0, 255, 8, 0, 0, 255, 9, 0, 0, 0}},  // row 2
     {0xFF010000, 0xFF020000, 0xFF030000, 0xFF040000, 0x80050000, 0xFF060000, 0xFF070000, 0xFF080000,
      0x00090000}},
    {"gray 2-bit interlaced",
     {5, 2, 2, 0, true, {0, 1, 2, 3, 0, 3, 2, 1, 0, 3}},
     {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFAAAAAA, 0xFF555555,
      0xFF000000, 0xFFFFFFFF}},
};

TEST(PngDecode, EveryColourTypeComesOutAsStraightAlphaARGB) {
    for (const auto& c : colourCases) {
        SCOPED_TRACE(c.name);
        auto bmp = BitmapData::decode(c.image.encode(), c.name);
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->width(), c.image.width);
        EXPECT_EQ(bmp->height(), c.image.height);
        // Expected even of the types without alpha, such as plain gray and RGB.
        EXPECT_TRUE(bmp->transparent());
        EXPECT_EQ(bmp->pixels(), c.expected);
    }
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An 8-bit gray image of zeros, which decodes to opaque black. The cast makes the product a
// size_t, so it is not computed in int.
PngImage blank(int width, int height) {
    return {width, height, 8, 0, false, std::vector<uint16_t>(static_cast<size_t>(width) * height, 0)};
}

// The other side stays at 1, so the limit is reached with 8192 pixels and not 8192 * 8192. The bad
// cases below add one to the same limit and expect a refusal.
TEST(PngDecode, TheLargestAllowedSidesDecode) {
    for (auto [w, h] : {std::pair{BitmapData::maxImageSide, 1}, std::pair{1, BitmapData::maxImageSide}}) {
        auto bmp = BitmapData::decode(blank(w, h).encode(), "edge.png");
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->width(), w);
        EXPECT_EQ(bmp->height(), h);
    }
}

TEST(PngDecode, AnEmptyImageDataChunkBeforeTheDataIsHarmless) {
    std::vector<uint8_t> png = blank(2, 2).encode();
    // The empty chunk goes right after the header chunk (8 bytes of signature, 25 of IHDR).
    std::vector<uint8_t> empty;
    chunk(empty, "IDAT", {});
    png.insert(png.begin() + 33, empty.begin(), empty.end());
    auto bmp = BitmapData::decode(png, "split.png");
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->pixels(), std::vector<uint32_t>(4, 0xFF000000));
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;  // a fragment of the log line naming what is wrong ("": the file alone)
};

std::vector<BadCase> badCases() {
    const std::string crashes = std::string(ZENTREL_SOURCE_DIR) + "/fuzz/regressions/png/";
    std::vector<uint8_t> truncated = blank(4, 4).encode();
    // The end chunk is 12 bytes, so the cut also takes 8 from the image data chunk: its 4-byte
    // checksum and the last 4 bytes of its body.
    truncated.resize(truncated.size() - 20);
    std::vector<uint8_t> badCrc = blank(4, 4).encode();
    // The checksum takes bytes 29 to 32, after 8 of signature, 4 of length, 4 of type and 13 of
    // body.
    badCrc[30] ^= 1;  // inside the header chunk's checksum
    std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return {
        {"no bytes", {}, "no data"},
        {"not a PNG", notPng, "not a PNG file"},
        {"truncated", truncated, "cut short"},
        {"header checksum wrong", badCrc, "checksum"},
        {"one pixel too wide", blank(BitmapData::maxImageSide + 1, 1).encode(), "8193 x 1"},
        {"one pixel too tall", blank(1, BitmapData::maxImageSide + 1).encode(), "1 x 8193"},
        // Found by fuzzing: a chunk claiming about 2 GB in a 109-byte file; a declared
        // 64 x 3,735,600 image; a zero-length image-data chunk and no data.
        {"huge chunk length", readFile(crashes + "huge-chunk-length.png"), "cut short"},
        {"very tall image", readFile(crashes + "tall-64x3735600.png"), "64 x 3735600"},
        {"empty image data", readFile(crashes + "empty-image-data.png"), ""},
    };
}

TEST(PngDecode, BadFilesGiveNoImageAndALogLineNamingTheFileAndTheFault) {
    for (const auto& c : badCases()) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count of one line below is this case's own;
        // asserting it also guards the texts()[0] in the messages.
        LogCapture log;
        EXPECT_EQ(BitmapData::decode(c.bytes, "assets/bad.png"), nullptr);
        ASSERT_EQ(log.texts().size(), 1u);
        EXPECT_TRUE(log.contains("Could not decode image assets/bad.png: ")) << log.texts()[0];
        EXPECT_TRUE(log.contains(c.fault)) << log.texts()[0];
    }
}

// Here the name in the log must come from the path given to load, where the cases above hand a
// name to decode.
TEST(PngDecode, LoadingABadFileNamesThePath) {
    const std::string path = std::string(ZENTREL_SOURCE_DIR) + "/fuzz/regressions/png/tall-64x3735600.png";
    LogCapture log;
    EXPECT_EQ(BitmapData::load(path), nullptr);
    EXPECT_TRUE(log.contains(path));
}

}  // namespace
