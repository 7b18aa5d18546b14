// Fonts of the game data that cannot be built (a description that does not parse, one without
// glyphs, a missing page image) log the fault and draw with the built-in font; nothing crashes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../fixtures/FixtureLibrary.h"
#include "graphics/G.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "graphics/fonts/FontBuilder.h"
#include "models/DataAccess.h"
#include "models/Font.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

// Builds fonts from good and damaged inputs and checks that damaged ones leave a log line and end
// up sharing the built-in font. Listed fonts read their description and page image through
// FallbackData, while the default font's files are replaced through the fixture library's
// overrides. Each case sets its fault first, then starts the log capture, then constructs the Font
// or G, because loading and logging happen during construction. The data access, asset cache and
// BitmapFont::skipFlags are global, so they are put back between uses.
const std::string kFixtures = ZENTREL_FIXTURES "/game/";

std::string readFixture(const std::string& id) {
    std::ifstream in(kFixtures + id, std::ios::binary);
    // A file that cannot be opened yields an empty string here, not an error.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The loader side as a listed font sees it: preloaded descriptions and images by key.
class FallbackData : public DataAccess {
public:
    std::map<std::string, std::string> texts;
    bool imagesMissing = false;
    std::shared_ptr<platform::BitmapData> getGraphicAsset(const std::string&,
                                                          const std::string& path) override {
        return imagesMissing ? nullptr : platform::BitmapData::load(kFixtures + path);
    }
    void removeAsset(const std::string&) override {}
    const std::string* assetText(const std::string& key) override {
        auto it = texts.find(key);
        // The pointer refers into the map, so it is good only while that entry stays; null means
        // the key has no text.
        return it == texts.end() ? nullptr : &it->second;
    }
    Atlas* findAtlas(int) override { return nullptr; }
    Resource* findResource(int) override { return nullptr; }
    Scene* findScene(int) override { return nullptr; }
    bool loadScene(Scene&, const SceneDescription*) override { return false; }
};

// The tiles a text draws with in a font.
std::vector<int> tilesOf(BitmapFont& font, const std::string& text) {
    // With the flag set, a glyph's record is just three numbers, pen x, pen y and tile, which is
    // why the loop below starts at 2 and steps by 3. The flag is static, so it is cleared again
    // before returning.
    BitmapFont::skipFlags = true;
    std::vector<double> data;
    font.render(data, text, 0, 1, 0, 0, 0, 1);
    BitmapFont::skipFlags = false;
    std::vector<int> tiles;
    for (size_t i = 2; i < data.size(); i += 3) tiles.push_back(static_cast<int>(data[i]));
    return tiles;
}

class FontFallback : public ::testing::Test {
protected:
    void SetUp() override {
        FontBuilder::install();
        library = &fixtures::installLibrary(kFixtures);
        // Installs the address of a fixture member; TearDown must uninstall it before the fixture
        // is destroyed, or the global pointer would dangle.
        DataAccess::install(&data);
        // The key is the font's id plus ".fnt", matching the 14 passed to Font in the tests. Tests
        // that want a fault overwrite this entry.
        data.texts["14.fnt"] = readFixture("assets/graphics/1x/font-14.fnt");
    }
    void TearDown() override {
        DataAccess::install(nullptr);
        platform::Assets::reset();
    }
    fixtures::FixtureLibrary* library = nullptr;
    FallbackData data;
};

TEST_F(FontFallback, AGoodListedFontHasItsOwnGlyphs) {
    Font font(14, 0, "Title", false);
    ASSERT_NE(font.font, nullptr);
    // The built-in font is one shared object, so comparing pointers is enough to tell a font of
    // its own from the fallback.
    EXPECT_NE(font.font, DefaultFontGenerator::builtInFont());
    EXPECT_EQ(font.font->numLetters(), 2);
    EXPECT_EQ(font.getHeight(), 8);
}

TEST_F(FontFallback, BrokenListedFontsLogAndUseTheBuiltInFont) {
    struct Case {
        const char* name;
        std::string description;
        bool imagesMissing;
        std::vector<std::string> logged;  // fragments of one log line
    };
    // Each case breaks one thing only: the second still has its page image, and the third uses the
    // intact description, so the logged fragments can be tied to that fault.
    const std::vector<Case> cases = {
        {"description does not parse",
         "<font><chars><char id='65'",
         false,
         {"14.fnt", "not a valid font description"}},
        {"description without glyphs",
         "<font><info face='Broken'/><pages><page file='font-14.png'/></pages></font>",
         false,
         {"Broken", "font-14.png", "no <font><chars><char> glyphs", "built-in font"}},
        {"page image missing",
         readFixture("assets/graphics/1x/font-14.fnt"),
         true,
         {"Fixture", "font-14.png", "page image is missing", "built-in font"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.texts["14.fnt"] = c.description;
        data.imagesMissing = c.imagesMissing;
        platform::LogCapture log;
        Font font(14, 0, "Title", false);
        bool found = false;
        // The fragments must all occur in the same line; finding them scattered over several lines
        // does not count.
        for (const std::string& line : log.texts()) {
            bool all = true;
            for (const std::string& fragment : c.logged)
                all = all && line.find(fragment) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << "no log line with all of the expected fragments";
        // The resource itself holds the built-in glyphs, so it measures as that font does.
        EXPECT_EQ(font.font, DefaultFontGenerator::builtInFont());
        // The intact fixture font measures 8, so 7 shows that the height comes from the built-in
        // glyphs.
        EXPECT_EQ(font.getHeight(), 7);

        // Drawn through the context, the text comes out in the built-in font.
        G g;
        platform::Graphics target;
        g.graphics = &target;
        g.setFont(&font);
        g.drawString("AB!", 0, 0);
        auto builtIn = DefaultFontGenerator::builtInFont();
        BitmapFont::skipFlags = false;
        std::vector<int> tiles;
        // Records written by drawString are nine numbers long with the tile third, so three glyphs
        // have their tiles at 2, 11 and 20. tilesOf reads the short records, yet the tile lists
        // are comparable.
        for (size_t i = 2; i < g.drawData.size(); i += 9) tiles.push_back(static_cast<int>(g.drawData[i]));
        EXPECT_EQ(tiles, tilesOf(*builtIn, "AB!"));
        // Stops the test before the next line would index an empty list.
        ASSERT_FALSE(target.batches().empty());
        // Equal tile numbers could also come from another sheet; the texture proves which one was
        // drawn.
        EXPECT_EQ(target.batches()[0].texture, builtIn->tileSheet()->bitmapData());
    }
}

TEST_F(FontFallback, DefaultFontFilesThatCannotBeReadFallBackToo) {
    struct Case {
        const char* name;
        std::string id;
        // Text replaces the file's content, while nullopt makes the file missing.
        std::optional<std::string> text;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"malformed default-font.fnt", "assets/graphics/default-font.fnt", std::string("<font"),
         "default-font.fnt"},
        {"missing default-font.png", "assets/graphics/default-font.png", std::nullopt, "default-font.png"},
        {"missing default-font.fnt", "assets/graphics/default-font.fnt", std::nullopt, "default-font.fnt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        library->overrides.clear();
        // Without this, a file cached by the previous case could be served and the new override
        // never be read.
        platform::Assets::clearCache();
        library->overrides[c.id] = c.text;
        platform::LogCapture log;
        G g;
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(g.defaultFont->font, DefaultFontGenerator::builtInFont());
        // The static default font must be the same fallback object, not only the one this context
        // holds.
        EXPECT_EQ(Font::defaultFont, DefaultFontGenerator::builtInFont());
        platform::Graphics target;
        g.graphics = &target;
        g.drawString("Hi", 0, 0);
        // Two glyphs at nine numbers each make 18, so neither letter was dropped.
        EXPECT_EQ(g.drawData.size(), 18u);  // H and i of the built-in font
    }
}

}  // namespace
