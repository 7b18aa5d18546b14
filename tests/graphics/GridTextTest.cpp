// Fixed-grid bitmap text: cells found from the character set, the stored text (upper case,
// unsupported characters removed), the image built from the cells with spacing and alignment,
// single characters, and a missing font image.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "graphics/BitmapFont.h"
#include "platform/Assets.h"
#include "platform/Log.h"

using GridFont = zentrel::graphics::BitmapFont;
using platform::BitmapData;

namespace {

// Cell i of the grid is filled with kinds of red that tell the cells apart.
uint32_t cellColour(int i) {
    // Red runs from 9 for cell 0 to 234 for cell 25, so each letter has its own value, none is 0
    // and all fit in a byte. letterAt undoes this sum, so the factor 9 and the + 1 must change in
    // both places.
    return 0xFF000000u | static_cast<uint32_t>((i + 1) * 9) << 16 | 0x8040u;
}

// An asset library held in memory: an image is found by its id in the map, the asset type is
// ignored, and paths, bytes, text and listings come back empty.
class GridLibrary : public platform::AssetLibrary {
public:
    std::map<std::string, std::shared_ptr<BitmapData>> images;
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
        return images.count(id) > 0;
    }
    std::optional<std::string> getPath(const std::string&) const override { return std::nullopt; }
    // Hands out the stored image itself, not a copy, so a change made to it would reach later
    // tests as well.
    std::shared_ptr<BitmapData> getBitmapData(const std::string& id) override {
        auto it = images.find(id);
        return it == images.end() ? nullptr : it->second;
    }
    std::optional<platform::Bytes> getBytes(const std::string&) override { return std::nullopt; }
    std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
    std::vector<std::string> list(std::optional<platform::AssetType>) const override { return {}; }
};

// "grid:letters": the 26 letters in 8 × 8 cells, 10 to a row, no gaps.
void registerGrid() {
    // The static runs the lambda on the first call only, so each test may call this without
    // registering "grid" twice. A failed registration is remembered too and fails the later calls.
    static bool done = [] {
        auto lib = std::make_unique<GridLibrary>();
        auto image = std::make_shared<BitmapData>(80, 24, true, 0);
        // i / 10 is an integer division done before the multiplication by 8.0, which gives whole
        // rows: cell 10 (K) lands at x 0, y 8. The last row holds six cells and stays transparent
        // after Z.
        for (int i = 0; i < 26; ++i) image->fillRect({i % 10 * 8.0, i / 10 * 8.0, 8, 8}, cellColour(i));
        lib->images["letters"] = image;
        return platform::Assets::registerLibrary("grid", std::move(lib));
    }();
    // A fatal failure here leaves only this function; letters() would still go on to build its
    // font.
    ASSERT_TRUE(done);
}

std::unique_ptr<GridFont> letters() {
    // The library has to be there first, because the font looks for its image while it is
    // constructed.
    registerGrid();
    return std::make_unique<GridFont>("grid:letters", 8, 8, GridFont::TEXT_SET10, 10);
}

// A character without a cell gives an empty vector, so a comparison fails with readable values
// instead of reading an empty optional.
std::vector<double> box(const std::optional<platform::Rectangle>& r) {
    return r ? std::vector<double>{r->x, r->y, r->width, r->height} : std::vector<double>{};
}

// Reads the letter back from the red channel: red 27 is 27 / 9 - 1 = cell 2, so 'C'. The result is
// an int to leave room for -1.
int letterAt(const BitmapData& image, int x, int y) {
    uint32_t p = image.getPixel32(x, y);
    if ((p >> 24) == 0) return -1;  // transparent: no letter
    return static_cast<int>((p >> 16) & 0xFF) / 9 - 1 + 'A';
}

}  // namespace

TEST(GridText, CharacterSetsAndCells) {
    // A character's cell follows from its position in the set, so one character lost from a set
    // would shift the cells of all after it.
    EXPECT_EQ(GridFont::TEXT_SET1.size(), 95u);
    EXPECT_EQ(GridFont::TEXT_SET2.size(), 59u);
    EXPECT_EQ(GridFont::TEXT_SET25.size(), 55u);
    EXPECT_EQ(GridFont::TEXT_SET25.find('#'), std::string::npos);
    for (const std::string* set :
         {&GridFont::TEXT_SET5, &GridFont::TEXT_SET6, &GridFont::TEXT_SET7, &GridFont::TEXT_SET11})
        EXPECT_EQ(set->size(), 48u);
    EXPECT_EQ(GridFont::TEXT_SET9.size(), 46u);

    auto font = letters();
    ASSERT_TRUE(font->grabData['K']);
    EXPECT_EQ(box(font->grabData['K']), (std::vector<double>{0, 8, 8, 8}));  // the 11th starts row 2
    EXPECT_FALSE(font->grabData['A' - 1]);

    // Gaps and a first-cell position.
    GridFont gapped("grid:letters", 4, 3, "ABC", 2, 1, 2, 5, 6);
    // B is column 1 of row 0: x = 5 + (4 + 1) = 10. C opens row 1, as a row holds two: y = 6 + (3
    // + 2) = 11.
    EXPECT_EQ(box(gapped.grabData['B']), (std::vector<double>{10, 6, 4, 3}));
    EXPECT_EQ(box(gapped.grabData['C']), (std::vector<double>{5, 11, 4, 3}));
    // A character that occurs twice keeps its last cell.
    GridFont twice("grid:letters", 8, 8, "AXA", 10);
    EXPECT_EQ(gapped.getProperty("TEXT_SET10").asString(), GridFont::TEXT_SET10);
    // A stands at cells 0 and 2, and 2 * 8 = 16.
    EXPECT_EQ(twice.grabData['A']->x, 16);
}

TEST(GridText, StoredTextAndImages) {
    struct Case {
        const char* name;
        std::string text;
        bool multiLine, allowLowerCase;
        int spacingX, spacingY;
        std::string_view align;
        std::string stored;
        int width, height;
        std::vector<std::tuple<int, int, int>> letters;  // (x, y, letter or -1)
    };
    // Spacing counts after every character but only between lines: "AB" with spacing 2 is 2 * (8 +
    // 2) = 20 wide, two lines with spacing 2 are 8 + 2 + 8 = 18 high. Centred, C starts at (16 -
    // 8) / 2 = 4; with character spacing 2 it starts at (20 - 10) / 2 + 1 = 6.
    const std::vector<Case> cases = {
        {"upper-cased, the space keeps its cell",
         "ab c",
         false,
         false,
         0,
         0,
         GridFont::ALIGN_LEFT,
         "AB C",
         32,
         8,
         {{0, 0, 'A'}, {8, 0, 'B'}, {17, 4, -1}, {24, 0, 'C'}}},
        {"lower case has no cells",
         "ab",
         false,
         true,
         0,
         0,
         GridFont::ALIGN_LEFT,
         "",
         1,
         8,
         {}},  // an empty text: one column
        {"single line drops the line break",
         "A\nB!",
         false,
         false,
         0,
         0,
         GridFont::ALIGN_LEFT,
         "AB",
         16,
         8,
         {{0, 0, 'A'}, {8, 0, 'B'}}},
        {"character spacing widens each cell's advance",
         "AB",
         false,
         false,
         2,
         0,
         GridFont::ALIGN_LEFT,
         "AB",
         20,
         8,
         {{0, 0, 'A'}, {9, 0, -1}, {10, 0, 'B'}}},
        {"two lines, right",
         "AB\nC",
         true,
         false,
         0,
         2,
         GridFont::ALIGN_RIGHT,
         "AB\nC",
         16,
         18,
         {{0, 0, 'A'}, {8, 0, 'B'}, {7, 10, -1}, {8, 10, 'C'}}},
        {"two lines, centre",
         "AB\nC",
         true,
         false,
         0,
         2,
         GridFont::ALIGN_CENTER,
         "AB\nC",
         16,
         18,
         {{3, 10, -1}, {4, 10, 'C'}, {11, 10, 'C'}, {12, 10, -1}}},
        {"centre moves right by half the spacing",
         "AB\nC",
         true,
         false,
         2,
         0,
         GridFont::ALIGN_CENTER,
         "AB\nC",
         20,
         16,
         {{5, 8, -1}, {6, 8, 'C'}, {13, 8, 'C'}}},
        {"an unknown alignment keeps the previous x",
         "AB\nC",
         true,
         false,
         0,
         0,
         "middle",
         "AB\nC",
         16,
         16,
         {{0, 8, 'C'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new font for each case, since the text settings stay in the font.
        auto font = letters();
        // allowLowerCase goes last here, although Case declares it next to multiLine.
        EXPECT_EQ(font->setText(c.text, c.multiLine, c.spacingX, c.spacingY, c.align, c.allowLowerCase),
                  c.stored);
        EXPECT_EQ(font->get_text(), c.stored);
        ASSERT_NE(font->bitmapData, nullptr);
        EXPECT_EQ(font->bitmapData->width(), c.width);
        EXPECT_EQ(font->bitmapData->height(), c.height);
        for (auto [x, y, letter] : c.letters)
            EXPECT_EQ(letterAt(*font->bitmapData, x, y), letter) << x << "," << y;
    }
}

TEST(GridText, SingleCharactersLongestLineAndRemoval) {
    auto font = letters();
    auto k = font->getCharacter("K");
    ASSERT_NE(k->bitmapData, nullptr);
    EXPECT_EQ(k->bitmapData->width(), 8);
    // The far corner shows that the whole cell was copied, not just its first pixels.
    EXPECT_EQ(letterAt(*k->bitmapData, 7, 7), 'K');
    for (const char* empty : {" ", "?", ""}) {
        auto none = font->getCharacter(empty);
        EXPECT_EQ(letterAt(*none->bitmapData, 3, 3), -1) << empty;
    }
    font->setText("ab\ncdef\n", true);
    // CDEF is the longest; the empty line after the last break does not matter.
    EXPECT_EQ(font->getLongestLine(), 4);
    // set_text works with the flags stored in the font, and the setText call above left multiLine
    // on, so both are switched off first.
    font->multiLine = false;
    font->autoUpperCase = false;
    // With upper-casing off, b has no cell and goes the same way as the ? and the line break.
    font->set_text("A?b\nC");
    EXPECT_EQ(font->get_text(), "AC");
    // pasteLine skips what has no cell without moving on.
    BitmapData target(24, 8, true, 0);
    // B lands at x 8, not 16. A space in a stored text does keep its 8 pixels.
    font->pasteLine(target, "A?B", 0, 0, 0);
    EXPECT_EQ(letterAt(target, 8, 0), 'B');
}

TEST(GridText, MissingFontImageIsLoggedAndDrawsNothing) {
    registerGrid();
    // Must exist before the font, whose constructor writes the message.
    platform::LogCapture log;
    GridFont font("grid:nothing", 8, 8, GridFont::TEXT_SET10, 10);
    EXPECT_TRUE(log.contains("grid:nothing"));
    // The characters still count as supported without an image, so the text is stored whole.
    EXPECT_EQ(font.set_text("AB"), "AB");
    ASSERT_NE(font.bitmapData, nullptr);
    EXPECT_EQ(letterAt(*font.bitmapData, 0, 0), -1);
    // A cell partly outside the image copies what there is.
    GridFont outside("grid:letters", 8, 8, "AB", 1, 0, 0, 76, 20);
    outside.set_text("A");
    // Only 4 × 4 pixels of the cell at (76, 20) lie within the 80 × 24 image, yet the result keeps
    // the full cell width.
    EXPECT_EQ(outside.bitmapData->width(), 8);
}

// A fixture of its own because googletest does not allow TEST and TEST_F in one suite, and
// GridText uses TEST.
class GridTextRender : public testsupport::StageTest {};

TEST_F(GridTextRender, TheBuiltImageShowsOnStage) {
    auto font = letters();
    font->set_text("B A");
    font->x = 30;
    font->y = 40;
    // addChild is given a shared pointer, so ownership moves over here; font is null afterwards
    // and must not be used.
    std::shared_ptr<GridFont> shown(font.release());
    stage->addChild(shown);
    auto pixels = stage->readPixels();
    // On the stage B covers x 30 to 37, the space 38 to 45 and A 46 to 53, with y from 40 to 47.
    // The probes take B's first pixel, A's last one and the column just after it. The mask removes
    // alpha from the expected colour.
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(30, 40), cellColour(1) & 0xFFFFFF, 2));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(42, 44), 0, 2));  // the space
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(53, 47), cellColour(0) & 0xFFFFFF, 2));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(54, 40), 0, 2));  // past the text
}
