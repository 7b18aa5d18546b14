// Text labels: the row layout against a fixed field (wrapping, cutting, dropping), growing to the
// widest row, alignment, padding, spacing, outline and shadow copies, the setters' rules, and a
// label drawn offscreen and probed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "graphics/fonts/Label.h"
#include "graphics/fonts/TextAlign.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

struct Glyph {
    double x, y;
    int tile;
    double r, g, b;
};

// The glyph records of the label's last drawing (the font's default record of nine numbers).
std::vector<Glyph> glyphs(const Label& label) {
    std::vector<Glyph> out;
    const auto& d = label.drawData();
    for (size_t i = 0; i + 9 <= d.size(); i += 9)
        out.push_back({d[i], d[i + 1], static_cast<int>(d[i + 2]), d[i + 5], d[i + 6], d[i + 7]});
    return out;
}

int tileOf(char c) {
    return DefaultFontGenerator::builtInFont()->glyph(c)->tileID;
}

// The built-in font: A and B advance 5, the space 3, the line is 7 high.
std::unique_ptr<Label> label(const std::string& text, bool fixedWidth, int fieldWidth = 1) {
    auto l = std::make_unique<Label>();
    l->set_fixedWidth(fixedWidth);
    l->setWidth(fieldWidth);
    l->set_text(text);
    return l;
}

}  // namespace

TEST(LabelLayout, NewLabelShowsNothingUntilTheFieldIsWideEnough) {
    Label l;
    EXPECT_FALSE(l.pendingTextChange());
    EXPECT_EQ(l.get_fieldWidth(), 1);
    EXPECT_TRUE(l.get_fixedWidth());
    EXPECT_TRUE(l.get_wordWrap());
    l.set_text("AB");
    EXPECT_TRUE(glyphs(l).empty());  // "AB " is wider than the 1-pixel field: dropped
    l.setWidth(40);
    EXPECT_EQ(glyphs(l).size(), 2u);
    l.setWidth(1);
    EXPECT_TRUE(glyphs(l).empty());
    l.set_fixedWidth(false);
    EXPECT_EQ(glyphs(l).size(), 2u);
}

TEST(LabelLayout, RowsOfFixedAndGrowingFields) {
    struct Case {
        const char* name;
        std::string text;
        bool fixedWidth;
        int fieldWidth;
        bool wordWrap;
        bool multiLine;
        std::vector<std::pair<char, double>> at;  // the glyphs drawn (character, x), in order
        std::vector<double> rowYs;                // y of each drawn glyph
        int W, H;
    };
    const std::vector<Case> cases = {
        {"growing: AB", "AB", false, 1, true, false, {{'A', 0}, {'B', 5}}, {0, 0}, 10, 7},
        {"fixed 13: A, B and the trailing space fit exactly",
         "AB",
         true,
         13,
         true,
         false,
         {{'A', 0}, {'B', 5}},
         {0, 0},
         13,
         7},
        {"fixed 12: the word is dropped", "AB", true, 12, true, false, {}, {}, 12, 1},
        {"backslash n makes two lines; single-line shows the first",
         "A\\nB",
         false,
         1,
         true,
         false,
         {{'A', 0}},
         {0},
         5,
         7},
        {"backslash n with multi-line shows both",
         "A\\nB",
         false,
         1,
         true,
         true,
         {{'A', 0}, {'B', 0}},
         {0, 7},
         5,
         14},
        {"single-line wrapping keeps the first wrapped row only",
         "A B",
         true,
         9,
         true,
         false,
         {{'A', 0}},
         {0},
         9,
         7},
        {"multi-line wrapping keeps every row",
         "A B",
         true,
         9,
         true,
         true,
         {{'A', 0}, {'B', 0}},
         {0, 7},
         9,
         14},
        {"a word too wide on its own is dropped, the rest wraps",
         "ABAB A",
         true,
         9,
         true,
         true,
         {{'A', 0}},
         {0},
         9,
         7},
        {"cutting stops at the first letter that does not fit",
         "ABAB",
         true,
         12,
         false,
         false,
         {{'A', 0}},
         {0},
         12,
         7},
        {"cutting a word whose letters fit but not its space",
         "AB",
         true,
         10,
         false,
         false,
         {{'A', 0}, {'B', 5}},
         {0, 0},
         10,
         7},
        {"cutting at a double space does not hang", "A  B", true, 8, false, false, {{'A', 0}}, {0}, 8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label l;
        l.set_multiLine(c.multiLine);
        l.set_wordWrap(c.wordWrap);
        l.set_fixedWidth(c.fixedWidth);
        l.setWidth(c.fieldWidth);
        l.set_text(c.text);
        auto g = glyphs(l);
        ASSERT_EQ(g.size(), c.at.size());
        for (size_t i = 0; i < g.size(); ++i) {
            EXPECT_EQ(g[i].tile, tileOf(c.at[i].first)) << i;
            EXPECT_EQ(g[i].x, c.at[i].second) << i;
            EXPECT_EQ(g[i].y, c.rowYs[i]) << i;
        }
        EXPECT_EQ(l.drawnWidth(), c.W);
        EXPECT_EQ(l.drawnHeight(), c.H);
    }
}

TEST(LabelLayout, AlignmentPaddingAndSpacing) {
    // Centred in a growing field with padding 4: W = 10 + 8, the row starts 8 in, flush right.
    auto centre = label("AB", false);
    centre->set_padding(4);
    centre->set_alignment(TextAlign::CENTER);
    EXPECT_EQ(centre->drawnWidth(), 18);
    EXPECT_EQ(glyphs(*centre)[0].x, 8);
    EXPECT_EQ(glyphs(*centre)[1].x + 5, 18);

    // Right-aligned in a growing field: the widest row starts at the padding, a shorter one later.
    auto right = label("AB\\nA", false);
    right->set_multiLine(true);
    right->set_padding(3);
    right->set_alignment(TextAlign::RIGHT);
    auto g = glyphs(*right);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].x, 3);
    EXPECT_EQ(g[2].x, 3 + 5);

    // Right and centre in a fixed field of 20: against the field, not the label.
    auto fixedRight = label("AB", true, 20);
    fixedRight->set_alignment(TextAlign::RIGHT);
    EXPECT_EQ(glyphs(*fixedRight)[0].x, 10);
    fixedRight->set_alignment(TextAlign::CENTER);
    EXPECT_EQ(glyphs(*fixedRight)[0].x, 5);
    fixedRight->set_alignment(7);  // unknown: left
    EXPECT_EQ(glyphs(*fixedRight)[0].x, 0);

    // Three rows, line spacing 2, font height 7: rows at 0, 9 and 18; H = 21 + 4.
    auto rows = label("A\\nA\\nA", false);
    rows->set_multiLine(true);
    rows->set_lineSpacing(2);
    g = glyphs(*rows);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1].y, 9);
    EXPECT_EQ(g[2].y, 18);
    EXPECT_EQ(rows->drawnHeight(), 25);

    // Letter spacing moves the pen after each glyph.
    auto spaced = label("AB", false);
    spaced->set_letterSpacing(2);
    EXPECT_EQ(glyphs(*spaced)[1].x, 7);
}

TEST(LabelLayout, OutlineAndShadowCopies) {
    auto l = label("AB", false);
    l->set_color(0x0000FF);
    l->set_shadowColor(0x00FF00);
    l->set_shadow(true);
    EXPECT_EQ(l->drawnWidth(), 10);  // a shadow adds nothing to W...
    EXPECT_EQ(l->drawnHeight(), 8);  // ...and 1 to H
    auto g = glyphs(*l);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].x, 1);  // the shadow first, one right and down
    EXPECT_EQ(g[0].y, 1);
    EXPECT_EQ(g[0].g, 1);
    EXPECT_EQ(g[2].x, 0);  // then the text
    EXPECT_EQ(g[2].b, 1);

    l->set_outlineColor(0xFF0000);
    l->set_outline(true);
    EXPECT_FALSE(l->get_shadow());
    EXPECT_EQ(l->drawnWidth(), 12);
    EXPECT_EQ(l->drawnHeight(), 9);
    g = glyphs(*l);
    ASSERT_EQ(g.size(), 20u);  // nine outline copies and the text, for each of two glyphs
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g[2 * i].x, i % 3) << i;
        EXPECT_EQ(g[2 * i].y, i / 3) << i;
        EXPECT_EQ(g[2 * i].r, 1) << i;
    }
    EXPECT_EQ(g[18].x, 1);  // the text on the centre copy
    EXPECT_EQ(g[18].y, 1);
    EXPECT_EQ(g[18].b, 1);

    l->set_shadow(true);
    EXPECT_FALSE(l->get_outline());
    l->set_shadow(false);
    EXPECT_FALSE(l->get_outline());
}

TEST(LabelSetters, StoredValuesAndRedraws) {
    auto l = label("ab", false);
    EXPECT_EQ(l->set_letterSpacing(-3), 3);
    EXPECT_EQ(l->get_letterSpacing(), 3);
    EXPECT_EQ(l->set_fontScale(-2), -2);
    EXPECT_EQ(l->get_fontScale(), 2);
    l->set_lineSpacing(-4);
    EXPECT_EQ(l->get_lineSpacing(), 4);
    EXPECT_EQ(l->setWidth(-5), 1);

    // The background colour is stored without a redraw while the background is off.
    l->set_fontScale(1);
    size_t before = l->graphics.batches().size();
    l->set_backgroundColor(0x123456);
    EXPECT_EQ(l->get_backgroundColor(), 0x123456);
    EXPECT_EQ(l->graphics.batches().size(), before);
    l->set_background(true);
    EXPECT_GT(l->graphics.batches().size(), before);

    // Upper case at once when switched on; switching it off keeps the upper case.
    EXPECT_EQ(l->get_text(), "ab");
    l->set_autoUpperCase(true);
    EXPECT_EQ(l->get_text(), "AB");
    l->set_autoUpperCase(false);
    EXPECT_EQ(l->get_text(), "AB");
    l->set_text("cd");
    EXPECT_EQ(l->get_text(), "cd");

    // Without a font the last drawing stays and a redraw stays due.
    auto drawn = l->drawData();
    l->destroy();
    l->set_text("XYZ");
    EXPECT_EQ(l->drawData(), drawn);
    EXPECT_TRUE(l->pendingTextChange());

    // By name.
    Label named;
    EXPECT_TRUE(named.setProperty("text", platform::Value("AB")));
    EXPECT_TRUE(named.setProperty("fixedWidth", platform::Value(false)));
    EXPECT_EQ(named.getProperty("text").asString(), "AB");
    EXPECT_EQ(glyphs(named).size(), 2u);
    named.callMethod("setWidth", {platform::Value(50)});
    EXPECT_EQ(named.get_fieldWidth(), 50);
}

TEST(LabelSetters, CharactersTheFontLacksAreLoggedAndLeftOut) {
    platform::LogCapture log;
    auto l = label(
        "A\xC3\xA9"
        "B",
        false);  // an e with an accent between A and B
    EXPECT_TRUE(log.contains("no glyph for \"\xC3\xA9\""));
    auto g = glyphs(*l);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].x, 5);  // takes no room
}

class LabelRender : public testsupport::StageTest {};

TEST_F(LabelRender, TextShadowAndBackgroundPixels) {
    auto l = std::make_shared<Label>();
    l->set_fixedWidth(false);
    l->set_text("I");  // the built-in I: one lit column at x 0, rows 0 to 4
    l->set_color(0xFF0000);
    l->set_shadowColor(0x00FF00);
    l->set_shadow(true);
    l->set_padding(2);
    l->set_backgroundColor(0x0000FF);
    l->set_background(true);
    l->x = 10;
    l->y = 20;
    stage->addChild(l);
    auto pixels = stage->readPixels();
    struct Probe {
        int x, y;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {12, 22, 0xFF0000, "the text"},
        {12, 26, 0xFF0000, "the text's last lit row"},
        {13, 23, 0x00FF00, "the shadow, right of the text"},
        {13, 27, 0x00FF00, "the shadow, below the text's last row"},
        {10, 20, 0x0000FF, "the background's corner"},
        {9, 20, 0x000000, "left of the label"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(p.x, p.y), p.colour, 2)) << p.what;
}
