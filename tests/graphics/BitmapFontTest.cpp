// Bitmap fonts: the BMFont reading rules, the pixel-font cutting rule, the glyph records that
// render appends, text widths, the "~x" escape, the cache, and the built-in font.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"

using namespace zentrel;

namespace {

// A handmade description: "A" (width 10 wider than its advance 8, x offset 3), "B", "C",
// a space with a y offset of 5 in the file, and a file line height of 99.
const char* kFnt = R"(<?xml version="1.0"?>
<font>
  <info face="Hand" size="8"/>
  <common lineHeight="99" base="8"/>
  <pages><page id="0" file="hand.png"/></pages>
  <chars count="4">
    <char id="65" x="0" y="0" width="10" height="8" xoffset="3" yoffset="2" xadvance="8"/>
    <char id="66" x="10" y="0" width="6" height="9" xoffset="1" yoffset="1" xadvance="7"/>
    <char id="67" x="16" y="0" width="5" height="4" xoffset="0" yoffset="6" xadvance="6"/>
    <char id="32" x="21" y="0" width="3" height="10" xoffset="0" yoffset="5" xadvance="4"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-3"/></kernings>
</font>)";

std::shared_ptr<BitmapFont> handFont(const char* text = kFnt) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    auto font = std::make_shared<BitmapFont>();
    font->loadAngelCode(std::make_shared<platform::BitmapData>(32, 16), doc);
    return font;
}

TEST(BitmapFontAngelCode, ReadsGlyphsWithTheAdvanceSpaceAndLineHeightRules) {
    auto font = handFont();
    EXPECT_EQ(font->numLetters(), 4);
    const FontSymbol* a = font->glyph(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xadvance, 10);  // the width wins over a smaller advance
    EXPECT_EQ(a->xoffset, 0);    // and the x offset is dropped with it
    EXPECT_EQ(a->yoffset, 2);
    EXPECT_EQ(a->tileID, 0);
    const FontSymbol* b = font->glyph(66);
    EXPECT_EQ(b->xoffset, 1);
    EXPECT_EQ(b->xadvance, 7);
    EXPECT_EQ(b->tileID, 1);
    // The space sits at y offset 1 whatever the file says, and counts as 1 + 10 in the height.
    EXPECT_EQ(font->glyph(32)->yoffset, 1);
    EXPECT_EQ(font->getFontHeight(), 11);  // not the file's 99; B gives 1 + 9 = 10, C 6 + 4
    EXPECT_TRUE(font->containsCharacter("BC"));
    EXPECT_FALSE(font->containsCharacter("D"));
    ASSERT_NE(font->tileSheet(), nullptr);
    EXPECT_EQ(font->tileSheet()->tileRect(1).x, 10);
}

TEST(BitmapFontAngelCode, DocumentShapesAndBrokenAttributes) {
    struct Case {
        const char* name;
        const char* xml;
        int letters;
        int height;
        int widthAB;  // getTextWidth("AB", 2)
    };
    const std::vector<Case> cases = {
        // Measuring then gives only the letter spacing.
        {"no chars list: empty font", "<font><info face='x'/></font>", 0, 0, 2},
        {"the last font with a chars list wins",
         "<font><chars><char id='65' width='2' height='3'/></chars></font>"
         "<font><chars><char id='65' width='3' height='5'/><char id='66'/></chars></font>",
         2, 5, 3 + 2},
        {"only the first chars list of a font is read",
         "<font><chars><char id='65' height='4'/></chars><chars><char id='66' width='9'/></chars></font>", 1,
         4, 2},
        // A broken char is a zero-sized glyph at (0, 0); id 0 is no character, so y offset 1.
        {"missing and non-numeric attributes read 0; leading digits count",
         "<font><chars><char id='65' x='abc' height='7px' yoffset=''/><char/></chars></font>", 2, 7, 2},
        {"char elements elsewhere are not read", "<font><char id='65' height='3'/></font>", 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = handFont(c.xml);
        EXPECT_EQ(font->numLetters(), c.letters);
        EXPECT_EQ(font->getFontHeight(), c.height);
        EXPECT_EQ(font->getTextWidth("AB", 2), c.widthAB);
    }
}

TEST(BitmapFontAngelCode, NoImageLeavesAnEmptyFontThatDrawsNothing) {
    pugi::xml_document doc;
    doc.load_string(kFnt);
    BitmapFont font;
    font.loadAngelCode(nullptr, doc);
    EXPECT_EQ(font.numLetters(), 0);
    EXPECT_EQ(font.tileSheet(), nullptr);
    std::vector<double> data;
    font.render(data, "ABC", 0xFFFFFF, 1, 0, 0, 0, 1);
    EXPECT_TRUE(data.empty());
    platform::Graphics g;
    font.drawText(g, data);
    EXPECT_TRUE(g.batches().empty());
}

TEST(BitmapFontRender, RecordsPerGlyphWithPenMovesColourAndSkipFlags) {
    auto font = handFont();
    std::vector<double> data;
    // A, B, C at scale 2, letter spacing 3, from (10, 20); D has no glyph and is skipped.
    font->render(data, "ADBC", 0xFF8000, 0.5, 10, 20, 3, 2.0);
    ASSERT_EQ(data.size(), 27u);
    const double g = 128.0 / 255.0;
    const std::vector<double> a = {10, 24, 0, 2, 0, 1, g, 0, 0.5};
    EXPECT_EQ(std::vector<double>(data.begin(), data.begin() + 9), a);
    // B: pen 10 + 10 × 2 + 3 = 33, x offset 1 × 2.
    EXPECT_EQ(data[9], 35);
    EXPECT_EQ(data[10], 22);
    EXPECT_EQ(data[11], 1);
    // C: pen 33 + 7 × 2 + 3 = 50.
    EXPECT_EQ(data[18], 50);
    EXPECT_EQ(data[19], 32);

    // Without the colour flag the glyphs keep their own colours.
    data.clear();
    font->render(data, "A", 0x123456, 1, 0, 0, 0, 1, 0, false);
    EXPECT_EQ(std::vector<double>(data.begin() + 5, data.begin() + 8), (std::vector<double>{1, 1, 1}));

    // skipFlags: three numbers per glyph.
    BitmapFont::skipFlags = true;
    data.clear();
    font->render(data, "ABC", 0, 1, 0, 0, 0, 1);
    BitmapFont::skipFlags = false;
    EXPECT_EQ(data.size(), 9u);
}

// drawText reads the records with the font's flag word (scale, rotation, colour, alpha) or,
// when asked, with the caller's (the three-number records of skipFlags with flags 0).
TEST(BitmapFontRender, DrawTextReadsTheRecordsWithItsOwnOrTheGivenFlagWord) {
    auto font = handFont();
    std::vector<double> data;
    font->render(data, "AB", 0xFF0000, 0.5, 10, 20, 0, 2.0);
    platform::Graphics full;
    font->drawText(full, data);
    ASSERT_EQ(full.batches().size(), 1u);
    const auto& v = full.batches()[0].vertices;
    ASSERT_EQ(v.size(), 12u);  // two glyphs
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 24);
    EXPECT_FLOAT_EQ(v[1].x, 30);  // A is 10 wide, at scale 2
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].a, 128);  // 0.5 of 255, rounded

    BitmapFont::skipFlags = true;
    data.clear();
    font->render(data, "AB", 0xFF0000, 0.5, 10, 20, 0, 2.0);
    BitmapFont::skipFlags = false;
    platform::Graphics plain;
    font->drawText(plain, data, true, 0);
    ASSERT_EQ(plain.batches().size(), 1u);
    const auto& p = plain.batches()[0].vertices;
    ASSERT_EQ(p.size(), 12u);
    EXPECT_FLOAT_EQ(p[1].x - p[0].x, 10);  // unscaled
    EXPECT_EQ(p[0].g, 255);                // the glyph's own colour
    EXPECT_EQ(p[0].a, 255);
}

// A disposed font has no glyphs and no sheet: it measures only the spacing and draws nothing.
TEST(BitmapFontRender, ADisposedFontDrawsAndMeasuresNothing) {
    auto font = handFont();
    font->dispose();
    EXPECT_EQ(font->numLetters(), 0);
    EXPECT_EQ(font->tileSheet(), nullptr);
    std::vector<double> data;
    font->render(data, "ABC", 0, 1, 0, 0, 0, 1);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(font->getTextWidth("AB", 2), 2);
    platform::Graphics g;
    font->drawText(g, {0, 0, 0, 1, 0, 1, 1, 1, 1});
    EXPECT_TRUE(g.batches().empty());
}

TEST(BitmapFontRender, EscapeStandsForOneCode) {
    auto font = handFont();
    struct Case {
        const char* text;
        std::vector<int> tiles;
    };
    const std::vector<Case> cases = {
        {"A~x0042C", {0, 1, 2}},  // ~x0042 is B
        {"~x0043", {2}},
        {"~xzz41A", {0}},  // not hex: code 0, no glyph
        {"A~x00", {0}},    // cut short by the end of the text
        {"A~x", {0}},
        {"A~", {0}},  // a tilde alone is an ordinary character
        {"~A", {0}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BitmapFont::skipFlags = true;
        std::vector<double> data;
        font->render(data, c.text, 0, 1, 0, 0, 0, 1);
        BitmapFont::skipFlags = false;
        std::vector<int> tiles;
        for (size_t i = 2; i < data.size(); i += 3) tiles.push_back(static_cast<int>(data[i]));
        EXPECT_EQ(tiles, c.tiles);
    }
}

TEST(BitmapFontWidth, SumOfAdvancesRoundedPlusSpacingOverTheRawLength) {
    auto font = handFont();
    struct Case {
        const char* text;
        double spacing, scale;
        int width;
    };
    const std::vector<Case> cases = {
        {"A", 5, 1, 10},  // one character: no spacing
        {"AB", 0, 1, 17},
        {"AB", 2, 1, 19},
        {"A~x0042C", 2, 1, 23 + 14},  // three advances; spacing over all 8 characters
        {"ADB", 1, 1, 17 + 2},        // D has no glyph but still counts for the spacing
        {"C", 0, 0.25, 2},            // 6 × 0.25 + 0.5 = 2.0
        {"C", 0, 0.75, 5},            // 4.5 + 0.5 = 5: halves go up
        {"AB", 1.9, 1, 18},           // spacing truncated toward zero
        {"AB", -1.9, 1, 16},
        {"", 4, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.width);
    }
    // A scale or spacing out of every range gives a pinned width, not undefined behaviour.
    EXPECT_GT(font->getTextWidth("AB", 0, 1e300), 0);
    EXPECT_EQ(font->getTextWidth("AB", 0, std::nan("")), 0);
}

TEST(BitmapFontGlyphs, LaterGlyphOfACodeWinsAndBothTilesStay) {
    BitmapFont font;
    pugi::xml_document doc;
    doc.load_string(
        "<font><chars><char id='65' width='2' xadvance='3'/><char id='65' x='4' width='2' "
        "xadvance='5'/></chars></font>");
    font.loadAngelCode(std::make_shared<platform::BitmapData>(8, 8), doc);
    EXPECT_EQ(font.numLetters(), 2);
    EXPECT_EQ(font.glyph(65)->xadvance, 5);
    EXPECT_EQ(font.glyph(65)->tileID, 1);
    EXPECT_EQ(font.tileSheet()->numTiles(), 2);
}

TEST(BitmapFontCache, StoreReplacesAndFetchOfAnUnknownNameIsNull) {
    auto first = std::make_shared<BitmapFont>(), second = std::make_shared<BitmapFont>();
    BitmapFont::store("test-cache", first);
    BitmapFont::store("test-cache", second);
    EXPECT_EQ(BitmapFont::fetch("test-cache"), second);
    EXPECT_EQ(BitmapFont::fetch("no-such-font"), nullptr);
}

// Cells one pixel apart on a background of the corner's colour, in two bands.
TEST(BitmapFontPixelizer, CellsAreFoundBandByBandLeftToRight) {
    const uint32_t bg = 0xFF00FF00, ink = 0xFFFFFFFF;
    platform::BitmapData image(12, 9, true, bg);
    image.fillRect({1, 1, 2, 3}, ink);   // band 1: 2 × 3
    image.fillRect({4, 1, 3, 2}, ink);   //         3 × 2
    image.fillRect({8, 1, 1, 1}, ink);   //         1 × 1
    image.fillRect({1, 5, 4, 3}, ink);   // band 2: 4 × 3
    image.fillRect({10, 5, 2, 4}, ink);  // reaches the right and bottom edges
    BitmapFont font;
    std::vector<platform::Rectangle> cells;
    auto copy = font.prepareBitmapData(image, cells);
    const std::vector<std::vector<double>> expected = {
        {1, 1, 2, 3}, {4, 1, 3, 2}, {8, 1, 1, 1}, {1, 5, 4, 3}, {10, 5, 2, 4}};
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ((std::vector<double>{cells[i].x, cells[i].y, cells[i].width, cells[i].height}), expected[i])
            << "cell " << i;
    }
    EXPECT_EQ(copy->getPixel32(0, 0), 0u);
    EXPECT_EQ(copy->getPixel32(1, 1), ink);
    EXPECT_EQ(image.getPixel32(0, 0), bg);  // the original is left as it was

    font.loadPixelizer(std::make_shared<platform::BitmapData>(image), "ab");
    EXPECT_EQ(font.numLetters(), 5);
    EXPECT_EQ(font.glyph('a')->xadvance, 2);
    EXPECT_EQ(font.glyph('b')->xadvance, 3);
    EXPECT_EQ(font.glyph(0)->tileID, 4);  // cells past the letters get code 0; the last wins
    EXPECT_EQ(font.getFontHeight(), 4);
}

TEST(BuiltInFont, NinetySixGlyphsOfTheStatedCellSizes) {
    DefaultFontGenerator::generateAndStoreDefaultFont();
    auto font = BitmapFont::fetch("default");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(DefaultFontGenerator::fontData.size(), 2867u);
    EXPECT_EQ(font->numLetters(), 96);
    EXPECT_EQ(font->getFontHeight(), 7);
    EXPECT_TRUE(font->containsCharacter("A"));
    EXPECT_FALSE(font->containsCharacter("`"));
    EXPECT_EQ(font->glyph('`'), nullptr);
    EXPECT_EQ(font->getTextWidth("AA"), 10);
    struct Size {
        const char* chars;
        int w, h;
    };
    const std::vector<Size> sizes = {
        {"!'.:;Iil|", 2, 6},
        {" ()[],", 3, 6},
        {"j", 3, 7},
        {"\"*+-<=>LT^_cfrt{}\\", 4, 6},
        {"$0123456789?ABCDEFGHJKNOPQRSUVXYZabdehknosuvxz~", 5, 6},
        {"gpqy", 5, 7},
        {"#%&/MWmw@", 6, 6},
    };
    int counted = 0;
    for (const auto& s : sizes) {
        for (const char* p = s.chars; *p; ++p, ++counted) {
            SCOPED_TRACE(std::string(1, *p));
            const FontSymbol* g = font->glyph(static_cast<unsigned char>(*p));
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->xadvance, s.w);
            EXPECT_EQ(g->xoffset, 0);
            EXPECT_EQ(g->yoffset, 0);
            const platform::Rectangle& r = font->tileSheet()->tileRect(g->tileID);
            EXPECT_EQ(r.width, s.w);
            EXPECT_EQ(r.height, s.h);
        }
    }
    EXPECT_EQ(counted, 94);  // every printable character but the grave accent
    // Lit pixels are opaque white, everything else transparent: the "!" is its left column,
    // lit in rows 0 to 2 and 4.
    const auto& image = *font->tileSheet()->bitmapData();
    const platform::Rectangle& bang = font->tileSheet()->tileRect(font->glyph('!')->tileID);
    std::string column;
    for (int row = 0; row < 6; ++row)
        column += image.getPixel32(static_cast<int>(bang.x), static_cast<int>(bang.y) + row) == 0xFFFFFFFFu
                      ? '#'
                      : '.';
    EXPECT_EQ(column, "###.#.");
    EXPECT_EQ(image.getPixel32(static_cast<int>(bang.x) + 1, static_cast<int>(bang.y)), 0u);
    EXPECT_EQ(image.getPixel32(0, 0), 0u);  // the grey background is gone
}

TEST(BuiltInFont, BuiltOnceAndReused) {
    auto a = DefaultFontGenerator::builtInFont();
    auto b = DefaultFontGenerator::builtInFont();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, BitmapFont::fetch("default"));
}

}  // namespace
