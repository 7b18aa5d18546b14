/*
 * Checks the game's built-in manifest: the list of resources to preload, the scene names, the
 * settings that can be read by name and the controls. The load tests run loadResources against a
 * fixture library installed in SetUp and look at the keys and values it puts into an AssetTable,
 * with a LogCapture to see which files were reported. The counts depend on one another: the 69
 * preloads expand to the 284 keys that both load tests expect, so a change to the list moves them
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../fixtures/FixtureLibrary.h"
#include "io/MyAssets.h"
#include "models/EngineConfig.h"
#include "platform/Log.h"

using namespace zentrel;

// The kinds must add up to the whole list, 52 + 10 + 7 = 69, and the set of ids must be just as
// large, which shows that no id is used twice.
TEST(MyAssets, PreloadListComposition) {
    const auto& list = MyAssets::preloads();
    ASSERT_EQ(list.size(), 69u);
    size_t sprites = 0, strips = 0, tilesets = 0, fonts = 0;
    std::set<int> ids;
    for (const PreloadResource& r : list) {
        ids.insert(r.id);
        // The comma operator keeps both updates under the if. A sprite adds one strip for each of
        // its animations.
        if (r.kind == PreloadKind::Sprite) ++sprites, strips += r.animations.size();
        if (r.kind == PreloadKind::Tileset) ++tilesets;
        if (r.kind == PreloadKind::Font) ++fonts;
    }
    EXPECT_EQ(ids.size(), 69u);
    EXPECT_EQ(sprites, 52u);
    EXPECT_EQ(strips, 260u);
    EXPECT_EQ(tilesets, 10u);
    EXPECT_EQ(fonts, 7u);
    // This is the number of keys a load makes: one for each strip and tileset, and two for each
    // font (image and description), so 260 + 10 + 14 = 284.
    EXPECT_EQ(strips + tilesets + 2 * fonts, 284u);
    EXPECT_EQ(list.front().animations, (std::vector<int>{0, 1, 2, 4, 7, 8}));
    EXPECT_EQ(list[1].animations.front(), 16);  // sprite 11 starts with animation 16
    EXPECT_EQ(list.back().id, 195);
}

// Gives each test a freshly installed library. log is a member, so it is constructed before SetUp
// runs and is already capturing during the installation.
class MyAssetsLoad : public ::testing::Test {
protected:
    void SetUp() override { lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game"); }
    // IMG_BASE is static and one test sets it to "2x"; if it were not put back, later loads would
    // look in that folder.
    void TearDown() override {
        EngineConfig::IMG_BASE = "1x";
        platform::Assets::reset();
    }
    fixtures::FixtureLibrary* lib = nullptr;
    platform::LogCapture log;
};

TEST_F(MyAssetsLoad, FillsTheAssetTableWith284Keys) {
    AssetTable assets;
    MyAssets().loadResources(assets);
    ASSERT_EQ(assets.size(), 284u);
    std::vector<std::string> keys = assets.keys();
    // Keys follow the preload order: sprite 1 with its six animations, then sprite 11. A strip is
    // named by sprite id and animation id, a font by its id with .png and .fnt.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 7),
              (std::vector<std::string>{"1-0.png", "1-1.png", "1-2.png", "1-4.png", "1-7.png", "1-8.png",
                                        "11-16.png"}));
    // An entry is a variant of image, text or empty. get_if gives null for any other type, and the
    // next line also requires the image pointer itself to be set.
    auto* frame = std::get_if<std::shared_ptr<platform::BitmapData>>(assets.find("1-0.png"));
    ASSERT_TRUE(frame && *frame);
    EXPECT_EQ((*frame)->width(), 64);
    ASSERT_TRUE(std::holds_alternative<std::string>(*assets.find("14.fnt")));
    EXPECT_NE(std::get<std::string>(*assets.find("14.fnt")).find("lineHeight=\"10\""), std::string::npos);
    EXPECT_TRUE(std::get<std::shared_ptr<platform::BitmapData>>(*assets.find("14.png")) != nullptr);
    EXPECT_TRUE(std::get<std::shared_ptr<platform::BitmapData>>(*assets.find("63.png")) != nullptr);
    // What the fixture lacks is stored empty; the facade names the missing file.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*assets.find("96.fnt")));
    EXPECT_TRUE(log.contains("assets/graphics/1x/font-96.fnt"));
    // Sprite 1 has no animations 3, 5 and 6 in the preload list, so these keys do not exist at
    // all. That differs from a listed file that is missing, whose key exists with an empty value.
    for (const char* absent : {"1-3.png", "1-5.png", "1-6.png", "0.png"})
        EXPECT_FALSE(assets.has(absent)) << absent;
    // Images bypass the facade's cache: asking again reads the file again.
    MyAssets().loadResources(assets);
    // One read for each of the two loads; a cached image would leave this at 1.
    EXPECT_EQ(lib->reads["assets/graphics/1x/sprite-1-0.png"], 2);
}

TEST_F(MyAssetsLoad, ImageFolderChangesPathsNotKeys) {
    EngineConfig::IMG_BASE = "2x";
    // The override supplies this one text under the "2x" folder. The fixture has no sprite-1-0.png
    // there, so that key is expected to exist but be empty, with a report of the path.
    lib->overrides["assets/graphics/2x/font-14.fnt"] = "<font/>";
    AssetTable assets;
    MyAssets().loadResources(assets);
    EXPECT_EQ(assets.size(), 284u);
    EXPECT_EQ(std::get<std::string>(*assets.find("14.fnt")), "<font/>");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*assets.find("1-0.png")));
    EXPECT_TRUE(log.contains("assets/graphics/2x/sprite-1-0.png"));
}

// The 104 scenes spread over ids 0 to 135, so there are gaps, such as 1: an id inside the range
// does not prove that the scene exists.
TEST(MyAssets, SceneTable) {
    SceneNameTable scenes;
    MyAssets().loadScenes(scenes);
    ASSERT_EQ(scenes.size(), 104u);
    std::vector<int> ids = scenes.keys();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 135);
    EXPECT_EQ(*scenes.find(10), "title yo");
    EXPECT_EQ(*scenes.find(53), "level select");
    EXPECT_EQ(*scenes.find(40), "push Copy");
    EXPECT_EQ(*scenes.find(135), "level select Copy");
    EXPECT_FALSE(scenes.has(1));
}

// Names match exactly, case included: "stageWidth" gives 864 and "StageWidth" gives null. The name
// of a method, such as "loadScenes", gives null as well.
TEST(MyAssets, ConfigurationReadsByName) {
    struct Case {
        const char* name;
        platform::Value value;
    };
    const Case cases[] = {
        {"landscape", true},
        {"stretchToFit", false},
        {"scaleToFit1", true},
        {"stageWidth", 864},
        {"stageHeight", 480},
        {"initSceneID", 10},
        {"physicsMode", 0},
        {"gameScale", 1.0},
        {"gameImageBase", "1x"},
        {"antialias", false},
        {"pixelsnap", false},
        {"startInFullScreen", false},
        {"scaleMode", 3},
        {"releaseMode", true},
        {"showConsole", false},
        {"debugDraw", false},
        {"maxScale", 1.0},
        {"whirlID", ""},
        {"disableBackButton", false},
    };
    for (const Case& c : cases) {
        platform::Value v = MyAssets::getStatic(c.name);
        EXPECT_EQ(v, c.value) << c.name;
        EXPECT_EQ(v.kind(), c.value.kind()) << c.name;  // Int stays Int, Float stays Float
    }
    EXPECT_TRUE(MyAssets::getStatic("loadScenes").isNull());
    EXPECT_TRUE(MyAssets::getStatic("StageWidth").isNull());
    // The refused write must also leave the variable alone, so both the return value and
    // stageWidth are checked.
    EXPECT_FALSE(MyAssets::setStatic("stageWidth", 100));
    EXPECT_EQ(MyAssets::stageWidth, 864);
}

TEST(MyAssets, ControlsAreDefinedInTableOrder) {
    std::vector<std::pair<std::string, std::vector<int>>> defined;
    // The hook must be set before the manifest is constructed, since the constructor makes the
    // calls. It captures a local by reference, so it is cleared right after and cannot be called
    // once this test has ended.
    MyAssets::defineControl = [&](const std::string& n, const std::vector<int>& k) {
        defined.emplace_back(n, k);
    };
    MyAssets manifest;
    MyAssets::defineControl = nullptr;
    ASSERT_EQ(defined.size(), 13u);
    EXPECT_EQ(defined[0], (std::pair<std::string, std::vector<int>>{"up", {38}}));
    EXPECT_EQ(defined[4].second, std::vector<int>{90});
    // A control may have several keys, and their order is kept along with that of the controls.
    EXPECT_EQ(defined[9], (std::pair<std::string, std::vector<int>>{"the menu", {32, 13, 27}}));
    EXPECT_EQ(defined[6].first, "reset");
    EXPECT_EQ(defined[12], (std::pair<std::string, std::vector<int>>{"Reset game", {57}}));
    EXPECT_EQ(defined[8].second, std::vector<int>{54});
    EXPECT_EQ(MyAssets::controls().size(), 13u);
}
