#include <gtest/gtest.h>

#include <random>

#include "SceneTestData.h"
#include "io/SceneTileFile.h"
#include "models/Tileset.h"

using namespace zentrel;
using namespace scenetest;

namespace {

Tile* fixtureTile(int id) {
    auto* ts = dynamic_cast<Tileset*>(Data::get().findResource(63));
    return ts ? ts->tiles[static_cast<size_t>(id)].get() : nullptr;
}

// "row,col" cells of a layer that hold a tile, as tileset:tile/flag.
std::map<std::string, std::string> filled(const SceneTileLayer& l) {
    std::map<std::string, std::string> out;
    for (int r = 0; r < l.numRows; ++r)
        for (int c = 0; c < l.numCols; ++c)
            if (const TileCell& cell = l.at(r, c); cell.tile)
                out[std::to_string(r) + "," + std::to_string(c)] = std::to_string(cell.tilesetID) + ":" +
                                                                   std::to_string(cell.tileID) + "/" +
                                                                   std::to_string(cell.autotileFlag);
    return out;
}

std::vector<std::string> solidCells(const SceneTileLayer& l) {
    std::vector<std::string> out;
    for (int r = 0; r < l.numRows; ++r)
        for (int c = 0; c < l.numCols; ++c)
            if (l.isSolid(r, c)) out.push_back(std::to_string(r) + "," + std::to_string(c));
    return out;
}

}  // namespace

// The worked example: 20 bytes, one layer (id 4, z 0) whose one record puts tile 2 of tileset 5
// into the first three cells.
TEST_F(SceneFixture, TheTwentyByteExampleFillsThreeCellsOfRowZero) {
    Data::reset();
    std::string resources = fixtureText("assets/data/resources.xml");
    resources.replace(
        resources.find("</resources>"), 12,
        R"(<tileset id="5" name="Five" atlasID="3" across="4" down="1" tw="16" th="16">)"
        R"(<tile id="2" collision="0" data="" frames="2" durations="100"/></tileset></resources>)");
    setFile("assets/data/resources.xml", resources);
    load();
    const std::string bytes(
        "\x00\x00\x00\x10"
        "\x00\x00\x00\x04"
        "\x00\x00\x00\x00"
        "\x00\x00\x00\x05\x00\x02\x00\x03",
        20);
    Scene& s = withFiles(sceneXml(std::string("depth=\"1\" ") + kSize, tileLayer(4)), bytes);
    ASSERT_TRUE(s.load());
    ASSERT_EQ(s.layers.size(), 1u);
    const SceneTileLayer& l = *s.layers[0].tiles;
    EXPECT_EQ(l.layerID, 4);
    EXPECT_EQ(l.zOrder, 0);
    EXPECT_EQ(l.numCols, 4);
    EXPECT_EQ(l.numRows, 3);
    EXPECT_EQ(filled(l),
              (std::map<std::string, std::string>{{"0,0", "5:2/0"}, {"0,1", "5:2/0"}, {"0,2", "5:2/0"}}));
    // The tile has a collision shape (id 0), so its cells are solid.
    EXPECT_EQ(solidCells(l), (std::vector<std::string>{"0,0", "0,1", "0,2"}));
    EXPECT_TRUE(s.animatedTiles.empty());
}

// Two layers of scene 10 (see make_scenes.py): negative flags, a run across a row end, empty
// runs, unknown tilesets and tiles, a run past the last row, and one animated tile in both layers.
TEST_F(SceneFixture, TwoLayerFileDecodesRunsFlagsGridAndAnimatedTiles) {
    Scene& s = scene(10);
    ASSERT_TRUE(s.load());
    const LayerDef* ground = s.findLayer(1);
    const LayerDef* front = s.findLayer(2);
    ASSERT_TRUE(ground && front);
    EXPECT_EQ(filled(*ground->tiles), (std::map<std::string, std::string>{{"0,0", "63:0/0"},
                                                                          {"0,1", "63:0/0"},
                                                                          {"0,2", "63:0/0"},
                                                                          {"0,3", "63:2/2"},
                                                                          {"1,0", "63:2/2"},
                                                                          {"1,1", "63:2/2"},
                                                                          {"2,0", "63:5/5"}}));
    // Tile 0 (collision 0) and 5 (collision 1) are solid; tile 2 (collision -1) is not.
    EXPECT_EQ(solidCells(*ground->tiles), (std::vector<std::string>{"0,0", "0,1", "0,2", "2,0"}));
    EXPECT_EQ(ground->tiles->zOrder, 0);

    EXPECT_EQ(filled(*front->tiles), (std::map<std::string, std::string>{{"0,0", "63:0/0"},
                                                                         {"0,1", "63:0/0"},
                                                                         {"1,2", "63:5/0"},
                                                                         {"1,3", "63:5/0"},
                                                                         {"2,0", "63:5/0"},
                                                                         {"2,1", "63:5/0"},
                                                                         {"2,2", "63:5/0"},
                                                                         {"2,3", "63:5/0"}}));
    EXPECT_EQ(front->tiles->zOrder, 1);
    EXPECT_EQ(front->tiles->at(0, 0).tile, fixtureTile(0));
    // The animated tile is listed once although both layers use it.
    EXPECT_EQ(s.animatedTiles, std::vector<Tile*>{fixtureTile(0)});
}

// Record rules, one short file each: the flag mapping, empty runs advancing the cursor, and
// block lengths that hold no records.
TEST_F(SceneFixture, RecordRules) {
    struct Case {
        const char* what;
        std::string file;
        std::map<std::string, std::string> cells;
    };
    const std::vector<Case> cases = {
        {"flag -3 is 2", scn({block(4, 0, {{-3, 63, 2, 2}})}), {{"0,0", "63:2/2"}, {"0,1", "63:2/2"}}},
        {"flag -1 is 0, 7 stays",
         scn({block(4, 0, {{-1, 63, 2, 1}, {7, 63, 2, 1}})}),
         {{"0,0", "63:2/0"}, {"0,1", "63:2/7"}}},
        {"flag above 255 is refused", scn({block(4, 0, {{300, 63, 2, 1}})}), {{"0,0", "63:2/0"}}},
        {"tileset -1 run 10 skips ten cells",
         scn({block(4, 0, {{0, -1, 3, 10}, {0, 63, 2, 1}})}),
         {{"2,2", "63:2/0"}}},
        {"negative tile id is empty",
         scn({block(4, 0, {{0, 63, -2, 2}, {0, 63, 2, 1}})}),
         {{"0,2", "63:2/0"}}},
        {"run 0 and negative runs cover nothing",
         scn({block(4, 0, {{0, 63, 2, 0}, {0, 63, 2, -4}, {0, 63, 5, 1}})}),
         {{"0,0", "63:5/0"}}},
        {"length 8: no records", scn({block(4, 0, {})}), {}},
        // A table length below 8 reads the header and no records; the record bytes stay unread.
        {"length below 8: no records", be32(3) + block(4, 0, {{0, 63, 2, 1}}), {}},
        // Bytes past the last whole record are never read.
        {"length 15: no records", be32(15) + block(4, 0, {{0, 63, 2, 1}}), {}},
        {"depth beyond the blocks read nothing more",
         scn({block(4, 0, {{0, 63, 2, 1}})}) + "junk",
         {{"0,0", "63:2/0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& s = withFiles(sceneXml(std::string("depth=\"1\" ") + kSize, tileLayer(4)), c.file);
        ASSERT_TRUE(s.load());
        ASSERT_EQ(s.layers.size(), 1u);
        EXPECT_EQ(filled(*s.layers[0].tiles), c.cells);
    }
    EXPECT_TRUE(log.contains("assets/data/scene-24.scn: layer 4: autotile flag 300 is above 255, read as 0"));
}

// No file and a depth of 0 both give every "layer" element an empty grid of the scene's size;
// a block no layer element names is read all the same, and its animated tiles count.
TEST_F(SceneFixture, MissingFileZeroDepthAndUnnamedBlocks) {
    Scene& none =
        withFiles(sceneXml(std::string("depth=\"1\" ") +
                               R"(width="640" height="480" tilew="32" tileh="32" gravx="0" gravy="0")",
                           tileLayer(4)),
                  std::nullopt);
    ASSERT_TRUE(none.load());
    ASSERT_EQ(none.layers.size(), 1u);
    EXPECT_EQ(none.layers[0].tiles->numCols, 20);
    EXPECT_EQ(none.layers[0].tiles->numRows, 15);
    EXPECT_TRUE(filled(*none.layers[0].tiles).empty());

    const std::string file = scn({block(4, 0, {{0, 63, 2, 1}})});
    Scene& zero = withFiles(sceneXml(std::string("depth=\"0\" ") + kSize, tileLayer(4)), file);
    ASSERT_TRUE(zero.load());
    EXPECT_TRUE(filled(*zero.layers[0].tiles).empty());

    Scene& unnamed = withFiles(sceneXml(std::string("depth=\"2\" ") + kSize, tileLayer(4)),
                               scn({block(4, 0, {{0, 63, 2, 1}}), block(8, 0, {{0, 63, 0, 1}})}));
    ASSERT_TRUE(unnamed.load());
    EXPECT_EQ(unnamed.layers.size(), 1u);
    EXPECT_EQ(unnamed.animatedTiles, std::vector<Tile*>{fixtureTile(0)});
}

// Two blocks with one id: both are read, the layer element takes the first. Two layer elements
// with one id are both kept, share those tiles, and a lookup finds the first.
TEST_F(SceneFixture, RepeatedIdsTakeTheFirst) {
    Scene& s = withFiles(sceneXml(std::string("depth=\"2\" ") + kSize, tileLayer(4, 0) + tileLayer(4, 1)),
                         scn({block(4, 0, {{0, 63, 2, 1}}), block(4, 1, {{0, 63, 5, 1}})}));
    ASSERT_TRUE(s.load());
    ASSERT_EQ(s.layers.size(), 2u);
    EXPECT_EQ(filled(*s.layers[0].tiles), (std::map<std::string, std::string>{{"0,0", "63:2/0"}}));
    EXPECT_EQ(s.layers[1].tiles, s.layers[0].tiles);
    EXPECT_EQ(s.findLayer(4), &s.layers[0]);
    EXPECT_EQ(s.findLayer(4)->order, 0);
    EXPECT_EQ(s.findLayer(5), nullptr);
}

// A file shorter than its table and records say, and grids that cannot hold tiles: the load
// fails with one line naming the .scn file and the fault, and nothing is written out of range.
TEST_F(SceneFixture, TruncatedFilesAndUnusableGridsAreRefused) {
    const std::string two = scn({block(1, 0, {{0, 63, 2, 1}}), block(2, 0, {{0, 63, 2, 3}})});
    struct Case {
        const char* what;
        std::string attrs;
        std::string file;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"table cut", std::string("depth=\"2\" ") + kSize, two.substr(0, 6),
         "truncated: the layer length table"},
        {"header cut", std::string("depth=\"2\" ") + kSize, two.substr(0, 30), "truncated: a layer header"},
        {"record cut", std::string("depth=\"2\" ") + kSize, two.substr(0, two.size() - 3),
         "truncated: a run record needs 2 bytes"},
        {"empty file", std::string("depth=\"1\" ") + kSize, "", "truncated: the layer length table"},
        {"depth too large", std::string("depth=\"100000000\" ") + kSize, two, "truncated"},
        {"width below one tile: 0 columns",
         R"(depth="1" width="10" height="48" tilew="16" tileh="16" gravx="0" gravy="0")",
         scn({block(1, 0, {{0, 63, 2, 5}})}), "layer 1: the tile grid has 0 columns or rows"},
        {"tile width 0", R"(depth="1" width="64" height="48" tilew="0" tileh="16" gravx="0" gravy="0")",
         scn({block(1, 0, {{0, 63, 2, 5}})}), "layer 1: Illegal Grid, sizes cannot be 0."},
        {"huge grid", R"(depth="1" width="8192" height="8192" tilew="1" tileh="1" gravx="0" gravy="0")",
         scn({block(1, 0, {{0, 63, 2, 5}})}),
         "1 tile grids of 8192 x 8192 cells are more than the 4194304 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Scene& s = withFiles(sceneXml(c.attrs, tileLayer(1)), c.file);
        EXPECT_FALSE(s.load());
        EXPECT_TRUE(log.contains("assets/data/scene-24.scn: scene 24 not loaded: " + c.fault))
            << ::testing::PrintToString(log.texts());
    }
}

// A description of about 1 KB must not make the game allocate gigabytes: the grids of all layers
// together, from the .scn file's blocks and the empty grids of layers it lacks, have one bound.
// A scene over it is refused with a line naming the file, before its grids are made.
TEST_F(SceneFixture, SceneCellsAreBoundedOverAllLayers) {
    const auto size = [](int w, int h, int depth) {
        return "depth=\"" + std::to_string(depth) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + R"(" tilew="1" tileh="1" gravx="0" gravy="0")";
    };
    const auto layers = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += tileLayer(i);
        return out;
    };
    const auto blocks = [](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(block(i, 0, {{0, 63, 2, 1}}));
        return scn(out);
    };
    struct Case {
        const char* what;
        std::string xml;
        std::optional<std::string> file;
        std::string fault;  // empty: the scene loads
    };
    const std::string scnFault = "assets/data/scene-24.scn: scene 24 not loaded: ";
    const std::string xmlFault = "assets/data/scene-24.xml: scene 24 not loaded: ";
    const std::vector<Case> cases = {
        {"eight empty layers of 4096 x 4096", sceneXml(size(4096, 4096, 0), layers(8)), std::nullopt,
         xmlFault + "layer 0: 1 tile grids of 4096 x 4096 cells are more than the 4194304 cells a scene may "
                    "hold (scene 4096 x 4096, tiles 1 x 1)"},
        {"eight blocks of 2048 x 2048 in the file", sceneXml(size(2048, 2048, 8), layers(8)), blocks(8),
         scnFault + "8 tile grids of 2048 x 2048 cells are more than the 4194304 cells a scene may hold "
                    "(scene 2048 x 2048, tiles 1 x 1)"},
        {"blocks and empty layers together", sceneXml(size(2048, 1024, 1), layers(3)), blocks(1),
         xmlFault + "layer 2: 3 tile grids of 2048 x 1024 cells are more than the 4194304 cells a scene may "
                    "hold (scene 2048 x 1024, tiles 1 x 1)"},
        {"a block no layer names counts", sceneXml(size(2048, 1024, 2), tileLayer(5)), blocks(2),
         xmlFault + "layer 5: 3 tile grids of 2048 x 1024 cells are more than the 4194304 cells a scene may "
                    "hold (scene 2048 x 1024, tiles 1 x 1)"},
        {"exactly the bound loads", sceneXml(size(2048, 1024, 1), layers(2)), blocks(1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Scene& s = withFiles(c.xml, c.file);
        EXPECT_EQ(s.load(), c.fault.empty());
        if (c.fault.empty()) {
            ASSERT_EQ(s.layers.size(), 2u);
            EXPECT_EQ(s.layers[1].tiles->cells.size(), 2048u * 1024u);
        } else {
            EXPECT_TRUE(log.contains(c.fault)) << ::testing::PrintToString(log.texts());
        }
        s.unload();
    }
}

TEST(ByteInput, ReadsBigEndianSignedValues) {
    const platform::Bytes b = {0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x00, 0x01, 0x02, 0x7F};
    ByteInput in(b);
    EXPECT_EQ(in.readInt("x"), -2);
    EXPECT_EQ(in.readShort("x"), -32768);
    EXPECT_EQ(in.readShort("x"), 0x0102);
    EXPECT_EQ(in.position(), 8u);
    EXPECT_THROW(in.readShort("the end"), SceneFileError);
    EXPECT_EQ(in.position(), 8u);
}

// Arbitrary bytes never write outside a grid (the sanitizer build checks every access): each
// load either succeeds or names the .scn file.
TEST_F(SceneFixture, ArbitraryBytesLoadOrFailCleanly) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int depth = static_cast<int>(random() % 4);
        std::string bytes;
        // Plausible length tables now and then, so records get read as well.
        for (int i = 0; i < depth && random() % 2; ++i)
            bytes += be32(static_cast<int32_t>(8 + 8 * (random() % 6)));
        const size_t n = random() % 120;
        for (size_t i = 0; i < n; ++i) {
            // Tileset 63 and small values often, so tiles get placed.
            const uint32_t pick = random() % 4;
            bytes += pick == 0 ? char(63) : pick == 1 ? char(0) : char(random());
        }
        log.clear();
        Scene& s = withFiles(
            sceneXml("depth=\"" + std::to_string(depth) + "\" " + kSize, tileLayer(0) + tileLayer(1)), bytes);
        if (!s.load()) {
            EXPECT_TRUE(log.contains("assets/data/scene-24.scn: scene 24 not loaded: truncated"))
                << ::testing::PrintToString(log.texts());
            continue;
        }
        for (const LayerDef& l : s.layers) {
            ASSERT_EQ(l.tiles->cells.size(), 12u);
            for (const TileCell& c : l.tiles->cells)
                EXPECT_TRUE(c.autotileFlag >= 0 && c.autotileFlag <= 255);
        }
    }
}
