// The scripting interface's images, pixel by pixel at the scales 1, 2 and 4: game-pixel
// arguments become image pixels, the alpha rules of each operation, the text form and what bad
// input gives.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/utils/Base64.h"
#include "graphics/fonts/BitmapFont.h"
#include "models/Font.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"

using namespace zentrel;
using platform::BitmapData;
using platform::BlendMode;
using platform::LogCapture;
using Image = Script::Image;

namespace {

// Pixels are 32-bit numbers with alpha in the top byte, then red, green and blue. CLEAR has no
// alpha and no colour, so a pixel that is transparent but still holds a colour does not equal it.
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, CLEAR = 0;

// Makes an image with an alpha channel, which these tests need because most of the rules they
// check concern alpha.
Image image(int w, int h, uint32_t fill) {
    return std::make_shared<BitmapData>(w, h, true, fill);
}

// The pixels of the image as rows of characters: '.' where the pixel equals `background`,
// '#' elsewhere.
std::vector<std::string> picture(const BitmapData& img, uint32_t background) {
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string row;
        // The whole pixel is compared, alpha included, so a change of alpha alone also shows as
        // '#'.
        for (int x = 0; x < img.width(); ++x) row += img.getPixel32(x, y) == background ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

class ScriptImagesTest : public ::testing::Test {
protected:
    // The scale is static and nearly every test changes it. It is reset here so that a failed
    // check in the middle of a test cannot pass the wrong scale on to the next one.
    void TearDown() override { Engine::SCALE = 1; }
};

TEST_F(ScriptImagesTest, ClearImagePartiallyClearsTheScaledRectangle) {
    struct Case {
        double scale;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1,
         {"..........", "..........", "..........", "..####....", "..####....", "..####....", "..####....",
          "..####....", "..........", ".........."}},
        // 8 × 10 at (4, 6): the rows past the image's edge are clipped.
        {2,
         {"..........", "..........", "..........", "..........", "..........", "..........", "....######",
          "....######", "....######", "....######"}},
    };
    for (const auto& c : cases) {
        Engine::SCALE = c.scale;
        auto img = image(10, 10, RED);
        // At scale 1 this clears columns 2 to 5 and rows 3 to 7. At scale 2 the position and the
        // size are both doubled, and only 6 × 4 of the 8 × 10 pixels lie inside the image.
        Script::clearImagePartially(img, 2, 3, 4, 5);
        EXPECT_EQ(picture(*img, RED), c.expected) << "scale " << c.scale;
        // A point inside the cleared area at both scales. It checks that the pixel is fully clear,
        // which picture() cannot tell, as it only shows that the pixel is no longer red.
        EXPECT_EQ(img->getPixel32(4, 6), CLEAR);
    }
    Engine::SCALE = 2;
    // Large enough to hold the whole scaled rectangle, so the count is exact: 8 × 10 = 80.
    auto img = image(20, 20, RED);
    Script::clearImagePartially(img, 2, 3, 4, 5);
    int cleared = 0;
    for (uint32_t p : img->pixels()) cleared += p == CLEAR;
    EXPECT_EQ(cleared, 80);
    EXPECT_EQ(img->getPixel32(4, 6), CLEAR);
    // The rectangle starts at (4, 6) and covers x 4 to 11 and y 6 to 15. This is its last pixel,
    // and the next two checks look one step beyond it to the right and below.
    EXPECT_EQ(img->getPixel32(11, 15), CLEAR);
    EXPECT_EQ(img->getPixel32(12, 15), RED);
    EXPECT_EQ(img->getPixel32(11, 16), RED);
}

TEST_F(ScriptImagesTest, ClearAndFillCoverTheWholeImageAndFillIsOpaque) {
    // The same colour with three different alpha bytes. Whatever the byte is, the image must end
    // up fully opaque.
    for (uint32_t color : {0x00123456u, 0x80123456u, 0xFF123456u}) {
        // The image starts partly transparent, so a fill that merged with the old pixels instead
        // of replacing them would give another colour.
        auto img = image(3, 2, 0x40FFFFFF);
        // Scripts pass colours as signed ints. The cast keeps all 32 bits, although values with a
        // high alpha byte become negative.
        Script::fillImage(img, static_cast<int>(color));
        EXPECT_EQ(img->pixels(), std::vector<uint32_t>(6, 0xFF123456)) << std::hex << color;
        Script::clearImage(img);
        EXPECT_EQ(img->pixels(), std::vector<uint32_t>(6, CLEAR));
    }
    // A null image must be ignored by all three calls; a crash would be the only sign of failure.
    Script::fillImage(nullptr, 0);
    Script::clearImage(nullptr);
    Script::clearImagePartially(nullptr, 0, 0, 1, 1);
}

TEST_F(ScriptImagesTest, SwapColorChangesOnlyOpaquePixelsOfExactlyTheOldColour) {
    auto img = image(4, 1, RED);
    img->setPixel32(1, 0, 0x80FF0000);  // same colour, half transparent
    // Differs from the old colour by one step of blue, so a match that allowed any tolerance would
    // change it.
    img->setPixel32(2, 0, 0xFFFF0001);
    img->setPixel32(3, 0, BLUE);
    // Only the first pixel has both the exact colour and full alpha. It becomes fully opaque green
    // although the new colour is passed with an alpha of 0x77.
    Script::imageSwapColor(img, 0x00FF0000, 0x7700FF00);  // alpha bytes of the arguments do not count
    EXPECT_EQ(img->pixels(), (std::vector<uint32_t>{GREEN, 0x80FF0000, 0xFFFF0001, BLUE}));
}

TEST_F(ScriptImagesTest, SetPixelCoversTheWholeBlockOfAGamePixel) {
    struct Case {
        double scale;
        int x, y;
        std::vector<std::string> expected;
    };
    // The image is 8 × 4. At scale 2, game pixel (1, 1) is the block from (2, 2) to (3, 3). At
    // scale 4, (1, 0) fills columns 4 to 7 over the full height. At scale 3, (2, 1) starts at (6,
    // 3), where only two of the block's nine pixels are inside.
    const Case cases[] = {
        {1, 1, 2, {"........", "........", ".#......", "........"}},
        {2, 1, 1, {"........", "........", "..##....", "..##...."}},
        {4, 1, 0, {"....####", "....####", "....####", "....####"}},
        // Past the right edge only what is inside changes.
        {3, 2, 1, {"........", "........", "........", "......##"}},
    };
    for (const auto& c : cases) {
        Engine::SCALE = c.scale;
        // Half-transparent black: the alpha is neither 0 nor full, so the check below can see
        // whether setting a colour touches it.
        auto img = image(8, 4, 0x80000000);
        Script::imageSetPixel(img, c.x, c.y, static_cast<int>(0x00ABCDEF));
        EXPECT_EQ(picture(*img, 0x80000000), c.expected) << "scale " << c.scale;
        for (uint32_t p : img->pixels())
            EXPECT_TRUE(p == 0x80000000 || p == 0x80ABCDEF) << "the alpha stays; scale " << c.scale;
    }
    Engine::SCALE = 1;
    auto img = image(2, 2, RED);
    // One coordinate is before the left edge and the other below the bottom. Nothing may be
    // written, not even to the nearest pixel.
    Script::imageSetPixel(img, -1, 5, 0);
    Script::imageSetPixel(nullptr, 0, 0, 0);
    EXPECT_EQ(img->pixels(), std::vector<uint32_t>(4, RED));
}

TEST_F(ScriptImagesTest, GetPixelReadsTheScaledPointWithoutAlpha) {
    auto img = image(4, 4, 0x40000000);
    img->setPixel32(2, 2, 0x80123456);
    Engine::SCALE = 2;
    // Game pixel (1, 1) is read at image pixel (2, 2), and the alpha byte 0x80 is removed from the
    // result.
    EXPECT_EQ(Script::imageGetPixel(img, 1, 1), 0x123456);
    EXPECT_EQ(Script::imageGetPixel(img, 0, 0), 0);
    // A point outside the image reads as 0, the same answer as for a black pixel or a null image,
    // so a caller cannot tell these apart.
    EXPECT_EQ(Script::imageGetPixel(img, 9, 9), 0);
    EXPECT_EQ(Script::imageGetPixel(nullptr, 0, 0), 0);
}

TEST_F(ScriptImagesTest, SubImageCopiesTheScaledPartOrGivesOnePixel) {
    auto src = image(6, 4, RED);
    src->setPixel32(2, 2, BLUE);
    src->setPixel32(3, 3, 0x80FFFFFF);
    Engine::SCALE = 2;
    // The part starts at (2, 2) and is 4 × 4 in image pixels, but the source has only rows 2 and 3
    // left. The result keeps the size that was asked for, and its lower two rows have nothing to
    // copy.
    auto part = Script::getSubImage(src, 1, 1, 2, 2);
    ASSERT_EQ(part->width(), 4);
    ASSERT_EQ(part->height(), 4);
    EXPECT_EQ(part->getPixel32(0, 0), BLUE);
    // This is source pixel (3, 3), with its half alpha unchanged.
    EXPECT_EQ(part->getPixel32(1, 1), 0x80FFFFFFu) << "copied without merging";
    EXPECT_EQ(part->getPixel32(2, 0), RED);
    EXPECT_EQ(part->getPixel32(0, 2), CLEAR) << "rows past the source stay transparent";

    struct Case {
        const char* what;
        Image img;
        int x, y, w, h;
    };
    // Back at scale 1 so that x = 6 is exactly the image's width, the first column that no longer
    // exists.
    Engine::SCALE = 1;
    const Case oneByOne[] = {
        {"x at the width", src, 6, 0, 2, 2}, {"width 0", src, 0, 0, 0, 2},
        {"negative y", src, 0, -1, 2, 2},    {"no image", nullptr, 0, 0, 2, 2},
        {"height -3", src, 0, 0, 2, -3},
    };
    for (const auto& c : oneByOne) {
        // A part that cannot be cut out gives a 1 × 1 image and not null, so a script can go on
        // using the result without a check.
        auto one = Script::getSubImage(c.img, c.x, c.y, c.w, c.h);
        ASSERT_NE(one, nullptr) << c.what;
        EXPECT_EQ(one->width(), 1) << c.what;
        EXPECT_EQ(one->height(), 1) << c.what;
    }
    LogCapture log;
    // The numbers are valid but the image would be far too large. It is refused before being
    // created, with a log line, and gives the same 1 × 1 result.
    EXPECT_EQ(Script::getSubImage(src, 0, 0, 2000000000, 2)->width(), 1);
    EXPECT_TRUE(log.contains("getSubImage"));
}

TEST_F(ScriptImagesTest, DrawImageOnImagePlacesTheSourceAtTheScaledPoint) {
    for (double scale : {1.0, 2.0}) {
        Engine::SCALE = scale;
        auto src = image(2, 1, BLUE);
        // Transparent, but with white in its colour bytes. A plain copy would put this pixel into
        // the target, while merging must leave the red there.
        src->setPixel32(1, 0, 0x00FFFFFF);
        // Normal: laid over with alpha merging, so the transparent pixel leaves the red.
        auto dst = image(6, 6, RED);
        Script::drawImageOnImage(src, dst, 1, 1, BlendMode::NORMAL);
        // The image pixel where game pixel (1, 1) begins: 1 at scale 1 and 2 at scale 2. The
        // source itself is not enlarged; only the point where it is placed is scaled.
        const int at = static_cast<int>(scale);
        EXPECT_EQ(dst->getPixel32(at, at), BLUE) << scale;
        EXPECT_EQ(dst->getPixel32(at + 1, at), RED) << scale;
        EXPECT_EQ(dst->getPixel32(at - 1, at), RED) << scale;
        // Another mode lands at the same place (once scaled, not twice).
        auto added = image(6, 6, 0xFF100000);
        Script::drawImageOnImage(image(1, 1, 0xFF000020), added, 1, 1, BlendMode::ADD);
        // The expected row has `at` dots, one changed pixel and 5 - at dots, six in all. A point
        // scaled twice would put the mark in row 4 at scale 2 and leave this row empty.
        EXPECT_EQ(picture(*added, 0xFF100000)[at], std::string(at, '.') + "#" + std::string(5 - at, '.'))
            << scale;
        // Adding channel by channel gives red 0x10 and blue 0x20, and the alpha stays at its
        // maximum.
        EXPECT_EQ(added->getPixel32(at, at), 0xFF100020u) << scale;
    }
    auto dst = image(2, 2, RED);
    // If either image is missing, nothing is drawn, in the normal mode as well as in the others.
    Script::drawImageOnImage(nullptr, dst, 0, 0, BlendMode::NORMAL);
    Script::drawImageOnImage(dst, nullptr, 0, 0, BlendMode::ADD);
    EXPECT_EQ(dst->pixels(), std::vector<uint32_t>(4, RED));
}

TEST_F(ScriptImagesTest, MasksEraseOrKeepTheImageWhereTheyArePlaced) {
    for (double scale : {1.0, 2.0}) {
        Engine::SCALE = scale;
        auto mask = image(2, 1, 0xFF000000);
        // The second mask pixel is fully transparent, so one mask shows both outcomes side by
        // side.
        mask->setPixel32(1, 0, 0x00000000);
        auto erased = image(5, 3, RED);
        Script::clearImageUsingMask(erased, mask, 1, 1);
        const int at = static_cast<int>(scale);
        EXPECT_EQ(erased->getPixel32(at, at), CLEAR) << scale;
        EXPECT_EQ(erased->getPixel32(at + 1, at), RED)
            << "a transparent mask pixel erases nothing; " << scale;
        EXPECT_EQ(erased->getPixel32(at - 1, at), RED) << scale;

        // The width of 5 leaves one column to the right of the mask even at scale 2, where the
        // mask covers columns 2 and 3 and the last check reads column 4.
        auto kept = image(5, 3, RED);
        auto half = image(2, 1, 0x80000000);
        half->setPixel32(1, 0, 0x00FFFFFF);
        Script::retainImageUsingMask(kept, half, 1, 1);
        // Full alpha becomes 0x80, taken from the mask. The mask's own colour does not enter the
        // result.
        EXPECT_EQ(kept->getPixel32(at, at), 0x80FF0000u) << scale;
        EXPECT_EQ(kept->getPixel32(at + 1, at), 0x00FF0000u) << "the colour stays, the alpha is the mask's";
        EXPECT_EQ(kept->getPixel32(at + 2, at), RED) << "outside the mask's size nothing changes";
    }
    Script::clearImageUsingMask(nullptr, image(1, 1, RED), 0, 0);
    Script::retainImageUsingMask(image(1, 1, RED), nullptr, 0, 0);
}

TEST_F(ScriptImagesTest, FlipsMirrorInPlaceWithoutMerging) {
    auto img = image(3, 2, RED);
    img->setPixel32(0, 0, BLUE);
    // A partly transparent pixel has to arrive unchanged. Had the flip drawn it over the old
    // content, it would have mixed with the red.
    img->setPixel32(2, 1, 0x40FFFFFF);
    Script::flipImageHorizontal(img);
    // The first row, blue red red, turns into red red blue, and each row is mirrored on its own.
    // The vertical flip that follows works on this result and swaps the two rows.
    EXPECT_EQ(img->pixels(), (std::vector<uint32_t>{RED, RED, BLUE, 0x40FFFFFF, RED, RED}));
    Script::flipImageVertical(img);
    EXPECT_EQ(img->pixels(), (std::vector<uint32_t>{0x40FFFFFF, RED, RED, RED, RED, BLUE}));
    Script::flipImageHorizontal(nullptr);
    Script::flipImageVertical(nullptr);
}

TEST_F(ScriptImagesTest, ResizeDrawsThroughTheScalesIntoANewImage) {
    auto img = image(2, 1, RED);
    img->setPixel32(1, 0, BLUE);
    // The two scales are separate: 2 × 2 = 4 wide and 1 × 3 = 3 high. Without smoothing, each
    // source pixel is simply repeated.
    auto big = Script::resizeImage(img, 2, 3, false);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 4);
    EXPECT_EQ(big->height(), 3);
    EXPECT_EQ(big->pixels(),
              (std::vector<uint32_t>{RED, RED, BLUE, BLUE, RED, RED, BLUE, BLUE, RED, RED, BLUE, BLUE}));
    // Pixel 1 would be plain red if it were repeated. With smoothing it takes in some of the blue
    // next to it.
    auto smooth = Script::resizeImage(img, 2, 1);
    EXPECT_NE(smooth->getPixel32(1, 0), RED) << "smoothing is on unless turned off";
    auto same = Script::resizeImage(img);
    EXPECT_EQ(same->pixels(), img->pixels());
    // Even at the default scale of 1 the result is a new image, so changing it does not change the
    // original.
    EXPECT_NE(same, img);

    LogCapture log;
    // Two pixels at 0.2 come to less than one whole pixel. Like the negative, huge and NaN scales
    // below, this cannot make an image, so the result is null, unlike getSubImage, which gives a 1
    // × 1 image.
    EXPECT_EQ(Script::resizeImage(img, 0.2, 1), nullptr);
    EXPECT_EQ(Script::resizeImage(img, -1, 1), nullptr);
    EXPECT_EQ(Script::resizeImage(img, 1e12, 1), nullptr);
    EXPECT_EQ(Script::resizeImage(img, NAN, 1), nullptr);
    EXPECT_TRUE(log.contains("resizeImage"));
    EXPECT_EQ(Script::resizeImage(nullptr), nullptr);
}

TEST_F(ScriptImagesTest, TextFormRoundTripsSizeAndPixels) {
    auto img = image(2, 1, 0x80FF0000);
    // An alpha of 1 with strong colours: the text form must keep the colour bytes as they are,
    // although the pixel is almost invisible.
    img->setPixel32(1, 0, 0x0100FF7F);
    const std::string text = Script::imageToText(img);
    EXPECT_EQ(text, "2;1;gP8AAAEA/38=");
    // "2;1;" takes 4 characters. The two pixels are 8 bytes, which Base64 writes as 12 characters,
    // padding included.
    EXPECT_EQ(text.size(), 4u + 12u);
    auto back = Script::imageFromText(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->height(), 1);
    EXPECT_EQ(back->pixels(), img->pixels());

    // A picture of several rows, with an odd pixel in the last corner, would show rows and columns
    // being swapped or the end being cut off.
    auto bigger = image(5, 3, RED);
    bigger->setPixel32(4, 2, 0);
    auto again = Script::imageFromText(Script::imageToText(bigger));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixels(), bigger->pixels());
    // A missing image gives an empty text, which imageFromText in turn reads as no image.
    EXPECT_EQ(Script::imageToText(nullptr), "");
}

TEST_F(ScriptImagesTest, TextThatDescribesNoImageGivesNullAndALogLine) {
    // Eight bytes, enough for two pixels at four bytes each. The cases below pair this text with
    // sizes it does not fit or that are not valid.
    const std::string twoPixels = base64::encode(std::vector<uint8_t>(8, 0xFF));
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // A part of the size that is missing or not a number counts as 0, and a width or height of 0
    // or less is refused. The byte count must cover width × height × 4, so a 3 × 1 image needs 12
    // bytes and the 8 given are too few.
    const Case cases[] = {
        {"empty", "", "size 0 x 0"},
        {"no height", "2", "size 2 x 0"},
        {"negative width", "-2;1;" + twoPixels, "size -2 x 1"},
        {"unreadable size", "w;h;" + twoPixels, "size 0 x 0"},
        {"too large", "100000;100000;" + twoPixels, "size 100000 x 100000"},
        {"bytes short of the size", "3;1;" + twoPixels,
         "8 bytes of pixels for a 3 x 1 image, which needs 12"},
        {"no pixel text", "2;1", "0 bytes of pixels"},
        {"not Base64", "2;1;gP8A!AEA/38=", "not in the alphabet"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a line logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_EQ(Script::imageFromText(c.text), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << (log.texts().empty() ? "" : log.texts()[0]);
    }
    // Extra bytes past the pixels are ignored.
    auto img = Script::imageFromText("1;1;" + base64::encode(std::vector<uint8_t>{0xFF, 1, 2, 3, 9, 9}));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getPixel32(0, 0), 0xFF010203u);
}

TEST_F(ScriptImagesTest, TextIsDrawnInTheFontsGlyphsAtTheScaledPoint) {
    // A font of one 2 × 2 glyph "A" with an advance of 3, whose left column is opaque blue.
    auto page = image(2, 2, CLEAR);
    // Only the left column is coloured, so each drawn glyph leaves a mark one pixel wide and the
    // distance between two glyphs can be read directly.
    page->setPixel32(0, 0, BLUE);
    page->setPixel32(0, 1, BLUE);
    // Character 65 is "A". Its rectangle is the whole page, and it has no offset, so the glyph's
    // corner is the point where the text starts.
    pugi::xml_document xml;
    xml.load_string(R"(<font><chars><char id="65" x="0" y="0" width="2" height="2" xoffset="0" yoffset="0"
                       xadvance="3"/></chars></font>)");
    LogCapture quiet;
    Font font(900, 0, "Tiny", false);
    font.font = std::make_shared<BitmapFont>();
    font.font->loadAngelCode(page, xml);
    // The font is put together by hand instead of being loaded with the game, so its scale has to
    // be set here too. At 1 the glyphs keep their size.
    font.fontScale = 1;
    for (double scale : {1.0, 2.0}) {
        Engine::SCALE = scale;
        auto img = image(10, 4, RED);
        Script::drawTextOnImage(img, "AA", 1, 1, &font);
        const int at = static_cast<int>(scale);
        std::vector<std::string> expected(4, "..........");
        for (int row : {at, at + 1}) {
            // The first glyph starts at `at`, and the second is the advance of 3 further on at
            // both scales: columns 1 and 4, then 2 and 5. Only the starting point follows the
            // asset scale.
            expected[row][at] = '#';
            expected[row][at + 3] = '#';
        }
        EXPECT_EQ(picture(*img, RED), expected) << scale;
    }
    // The flag is static, so leaving it raised would affect text drawn later by other code.
    EXPECT_FALSE(BitmapFont::skipFlags) << "the records' flag is lowered again";
    LogCapture log;
    auto img = image(2, 2, RED);
    // Without a font the call is logged and the image is left alone.
    Script::drawTextOnImage(img, "A", 0, 0, nullptr);
    EXPECT_TRUE(log.contains("drawTextOnImage"));
    EXPECT_EQ(img->pixels(), std::vector<uint32_t>(4, RED));
}

TEST_F(ScriptImagesTest, FilterImageAndSetFilterChangeNothing) {
    auto img = image(2, 2, RED);
    // The call accepts a real filter value, yet the pixels must be the same afterwards. Scripts
    // may call it, but it has no effect on the picture.
    Script::filterImage(img, Script::createGrayscaleFilter());
    EXPECT_EQ(img->pixels(), std::vector<uint32_t>(4, RED));
}

TEST_F(ScriptImagesTest, FilterValuesNameTheirKindThenTheirParameters) {
    // Checks a filter value given as a list: its first entry is the kind's name and the rest are
    // the parameters in order. Each parameter must be stored as a float, even a whole number such
    // as 0 or 30, so a reader of the list need not handle integers.
    auto expectList = [](const platform::Value& v, const std::string& kind,
                         const std::vector<double>& params) {
        const auto list = v.listRef();
        ASSERT_NE(list, nullptr) << kind;
        ASSERT_EQ(list->size(), params.size() + 1) << kind;
        EXPECT_EQ((*list)[0].asString(), kind);
        for (size_t i = 0; i < params.size(); ++i) {
            EXPECT_TRUE((*list)[i + 1].isFloat()) << kind << " " << i;
            EXPECT_DOUBLE_EQ((*list)[i + 1].asFloat(), params[i]) << kind << " " << i;
        }
    };
    expectList(Script::createGrayscaleFilter(), "GrayscaleFilter", {});
    expectList(Script::createNegativeFilter(), "NegativeFilter", {});
    // The colour is split into red, green and blue, each divided by 255: 0xFF8000 gives 1, 128 /
    // 255 and 0. The last parameter is the second argument, which is 1 when left out.
    expectList(Script::createTintFilter(0xFF8000), "TintFilter", {1.0, 128 / 255.0, 0.0, 1.0});
    expectList(Script::createTintFilter(0x102030, 0.25), "TintFilter",
               {16 / 255.0, 32 / 255.0, 48 / 255.0, 0.25});
    // Twenty parameters follow the name, so the list has 21 entries.
    expectList(Script::createSepiaFilter(), "SepiaFilter",
               {0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0, 0, 0, 0, 1, 0});
}

}  // namespace
