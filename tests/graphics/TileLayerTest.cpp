// The tile layer: placing tiles, autotile neighbour masks, the visible window of cells and the
// draw of each cell.

#include <gtest/gtest.h>

#include "TileTestSupport.h"
#include "graphics/TileLayer.h"
#include "models/Scene.h"
#include "models/SceneTileLayer.h"
#include "platform/Tilesheet.h"

using namespace zentrel;
using namespace tiletest;

namespace {

// Checks a tile layer from two sides: the autotile variant stored per cell and the number of cells
// a draw visits. Tiles go in through setTileAt, which by default recomputes variants around the
// cell, or through fromScene, which keeps the variants it is given. The drawing tests first set a
// ViewGuard, because the screen size and asset scale are global, then build a scene, a tileset and
// its sheet, and read cellsDrawn after draw. Layers take scenes and tiles as raw pointers, so the
// owners are declared before the layer and outlive it.
struct Cell {
    int row, col;
};

// Tiles are square here, and the layer works out its visible cells from this size. Passing 0 gives
// the scene without a tile size that one test needs.
std::unique_ptr<Scene> sceneOf(int tileSize) {
    auto s = std::make_unique<Scene>(1, "test");
    s->tileWidth = s->tileHeight = tileSize;
    return s;
}

}  // namespace

// The stored variant of each cell is its neighbour mask here (see maskFormat): a bit is set for
// each neighbour inside the layer that does not hold the very same tile.
TEST(TileLayerAutotiles, NeighbourMasks) {
    auto format = maskFormat();
    auto ts = tileset(1, 1, 1, 16, 16, {0});
    // autoA and autoB share format, tileset and frame data and differ in id alone, so a mask that
    // compared formats instead of the tiles themselves would fail the "another tile" case.
    Tile autoA(1, -1, "", 0, {100}, format.get(), std::nullopt, ts.get());
    Tile autoB(2, -1, "", 0, {100}, format.get(), std::nullopt, ts.get());
    Tile* plain = ts->tiles[0].get();
    // A null tile empties the cell.
    struct Place {
        int row, col;
        Tile* tile;
    };
    struct Expect {
        int row, col, mask;
    };
    // Places are applied in order, so a later entry for the same cell replaces the earlier one.
    // The expected values fix the bits: 1, 2, 8 and 4 are the top-left, top-right, bottom-left and
    // bottom-right corners; 16, 64, 32 and 128 are the left, right, top and bottom sides. Cell (0,
    // 0) has neighbours only to the right, below and diagonally between, hence 64 + 128 + 4 = 196.
    struct Case {
        const char* name;
        std::vector<Place> places;
        std::vector<Expect> expect;
    } cases[] = {
        {"alone in the middle", {{2, 2, &autoA}}, {{2, 2, 255}}},
        {"top-left corner: outside counts as the same", {{0, 0, &autoA}}, {{0, 0, 4 + 64 + 128}}},
        {"bottom-right corner", {{4, 4, &autoA}}, {{4, 4, 1 + 16 + 32}}},
        {"top edge", {{0, 2, &autoA}}, {{0, 2, 4 + 8 + 16 + 64 + 128}}},
        {"the same tile side by side clears both sides",
         {{2, 2, &autoA}, {2, 3, &autoA}},
         {{2, 2, 255 & ~64}, {2, 3, 255 & ~16}}},
        {"diagonal neighbours clear the corners",
         {{2, 2, &autoA}, {1, 1, &autoA}, {3, 3, &autoA}},
         {{2, 2, 255 & ~1 & ~4}, {1, 1, 255 & ~4}, {3, 3, 255 & ~1}}},
        {"another tile of the same format counts as different",
         {{2, 2, &autoA}, {2, 3, &autoB}},
         {{2, 2, 255}, {2, 3, 255}}},
        {"a plain tile replacing an autotile gives the neighbour its side back",
         {{2, 2, &autoA}, {2, 3, &autoA}, {2, 3, plain}},
         {{2, 2, 255}, {2, 3, 0}}},
        {"removing a neighbour gives the side back",
         {{2, 2, &autoA}, {3, 2, &autoA}, {3, 2, nullptr}},
         {{2, 2, 255}}},
        {"a full 3 x 3 block: the centre sees only itself",
         {{1, 1, &autoA},
          {1, 2, &autoA},
          {1, 3, &autoA},
          {2, 1, &autoA},
          {2, 2, &autoA},
          {2, 3, &autoA},
          {3, 1, &autoA},
          {3, 2, &autoA},
          {3, 3, &autoA}},
         {{2, 2, 0}, {1, 1, 1 + 2 + 8 + 16 + 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileLayer layer(1, 0, nullptr, 5, 5);
        // Each placement must also refresh the cells around it: (2, 2) is set before (2, 3), yet
        // is expected to lose its right bit, 255 - 64 = 191.
        for (const Place& p : c.places) layer.setTileAt(p.row, p.col, p.tile);
        for (const Expect& e : c.expect)
            EXPECT_EQ(layer.getAutotileData(e.row, e.col), e.mask) << e.row << "," << e.col;
    }
}

// The scene reader's path places tiles without recomputing, so the file's variant stays.
TEST(TileLayerAutotiles, ReaderPathKeepsTheFilesVariant) {
    auto format = maskFormat();
    auto ts = tileset(1, 1, 1, 16, 16, {});
    Tile autoA(1, -1, "", 0, {100}, format.get(), std::nullopt, ts.get());
    SceneTileLayer source(4, 2, 3, 2);
    source.at(0, 0).tile = &autoA;
    // Recomputing could not give 17 here: the top-left corner of this 3 x 2 grid would get 4 + 64
    // + 128 = 196. Cell (1, 2) keeps the default flag 0, where recomputing would give 1 + 16 + 32
    // = 49.
    source.at(0, 0).autotileFlag = 17;
    source.at(1, 2).tile = &autoA;
    auto layer = TileLayer::fromScene(nullptr, source);
    EXPECT_EQ(layer->layerID, 4);
    EXPECT_EQ(layer->zOrder, 2);
    EXPECT_EQ(layer->numCols, 3);
    EXPECT_EQ(layer->numRows, 2);
    EXPECT_FALSE(layer->noTiles);
    EXPECT_EQ(layer->getAutotileData(0, 0), 17);
    EXPECT_EQ(layer->getAutotileData(1, 2), 0);
    // A placement without recomputing also resets the cell's variant to 0.
    layer->setTileAt(0, 0, &autoA, false);
    EXPECT_EQ(layer->getAutotileData(0, 0), 0);
}

TEST(TileLayer, PlacingAndReadingOutsideTheGridIsIgnored) {
    auto ts = tileset(1, 1, 1, 16, 16, {0});
    TileLayer layer(1, 0, nullptr, 3, 2);
    // The grid has 3 columns and 2 rows, so row 2 and column 3 are the first ones outside. Row and
    // column need separate checks: in a row-major index, (0, 3) would land on (1, 0), and the last
    // pair would give 2^30 * 3 + 2^30 = 2^32, which does not fit a 32-bit int.
    for (Cell c : {Cell{-1, 0}, Cell{0, -1}, Cell{2, 0}, Cell{0, 3}, Cell{1 << 30, 1 << 30}}) {
        layer.setTileAt(c.row, c.col, ts->tiles[0].get());
        EXPECT_EQ(layer.getTileAt(c.row, c.col), nullptr);
        EXPECT_EQ(layer.getAutotileData(c.row, c.col), 0);
    }
    // Ignored placements must not clear the flag either.
    EXPECT_TRUE(layer.noTiles);
    layer.setTileAt(1, 2, ts->tiles[0].get());
    EXPECT_EQ(layer.getTileAt(1, 2), ts->tiles[0].get());
    EXPECT_FALSE(layer.noTiles);
    layer.setTileAt(1, 2, nullptr);
    EXPECT_FALSE(layer.noTiles);  // never true again
    // Grids of no size hold nothing.
    TileLayer empty(1, 0, nullptr, -4, 3);
    // One negative dimension empties both, so the 3 rows given are dropped too.
    EXPECT_EQ(empty.numCols, 0);
    EXPECT_EQ(empty.numRows, 0);
    empty.setTileAt(0, 0, ts->tiles[0].get());
    EXPECT_EQ(empty.getTileAt(0, 0), nullptr);
}

// Only one screen of cells plus two in each direction is visited, cut at the layer's far edges;
// every non-empty visited cell is one tile-sheet draw.
TEST(TileLayer, DrawsOnlyTheVisibleCells) {
    // The 864 x 480 view holds 27 x 15 cells of 32 pixels, and two more each way make 29 x 17. The
    // first column is the offset divided by the tile size: 100 / 32 gives 3, so columns 3 to 31.
    // An offset of 5000 starts at column 156, past a 20-column layer, and nothing is left to
    // visit.
    struct Case {
        const char* name;
        double scale;
        int cols, rows, camX, camY;
        int expectedCells;
    } cases[] = {
        {"100 x 100 at (-100, 0): cols 3-31, rows 0-16", 1, 100, 100, -100, 0, 29 * 17},
        {"positive offsets count as their size", 1, 100, 100, 100, 0, 29 * 17},
        {"20 x 10: cut at the edges, cols 3-19, rows 0-9", 1, 20, 10, -100, 0, 17 * 10},
        {"rows from the vertical offset: rows 2-18", 1, 100, 100, 0, -64, 29 * 17},
        {"asset scale 2 halves the offset: cols 3-31", 2, 100, 100, -200, 0, 29 * 17},
        {"camera past the layer: nothing", 1, 20, 10, -5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGuard view({864, 480, 0, 0, 32, 32}, c.scale);
        auto scene = sceneOf(32);
        auto ts = tileset(1, 1, 1, 32, 32, {0});
        // The picture has to grow with the asset scale because the sheet's source rectangles do:
        // at scale 2 a 32-pixel tile is cut as 64 pixels. The pixels must be set before
        // setupTilesheet, which makes no sheet without them.
        ts->pixels =
            solidTiles(1, 1, static_cast<int>(32 * c.scale), static_cast<int>(32 * c.scale), {0xFFFF0000});
        ts->setupTilesheet();
        TileLayer layer(1, 0, scene.get(), c.cols, c.rows);
        // Every cell is filled so that the number drawn equals the number visited.
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) layer.setTileAt(r, col, ts->tiles[0].get());
        layer.draw(c.camX, c.camY);
        EXPECT_EQ(layer.cellsDrawn, c.expectedCells);
    }
}

TEST(TileLayer, EmptyCellsAndLayersDrawNothing) {
    ViewGuard view({864, 480, 0, 0, 32, 32}, 1);
    auto scene = sceneOf(32);
    auto ts = tileset(1, 1, 1, 32, 32, {0});
    ts->pixels = solidTiles(1, 1, 32, 32, {0xFFFF0000});
    ts->setupTilesheet();
    TileLayer layer(1, 0, scene.get(), 10, 10);
    // Drawn while noTiles is still true; the second draw below covers a layer with tiles in only
    // two of its cells.
    layer.draw(0, 0);
    EXPECT_EQ(layer.cellsDrawn, 0);
    EXPECT_TRUE(layer.graphics.empty());
    layer.setTileAt(0, 0, ts->tiles[0].get());
    layer.setTileAt(3, 4, ts->tiles[0].get());
    layer.draw(0, 0);
    EXPECT_EQ(layer.cellsDrawn, 2);
    EXPECT_FALSE(layer.graphics.empty());
    // A scene without a tile size has no cells to show.
    auto noSize = sceneOf(0);
    // The cell is filled, so a zero count can only come from the missing tile size, which must not
    // be divided by.
    TileLayer broken(1, 0, noSize.get(), 10, 10);
    broken.setTileAt(0, 0, ts->tiles[0].get());
    broken.draw(0, 0);
    EXPECT_EQ(broken.cellsDrawn, 0);
}

// Still tiles of a tileset without an image are not drawn; tiles with their own strips still are.
TEST(TileLayer, TilesetWithoutImageLeavesStillTilesUndrawn) {
    ViewGuard view({864, 480, 0, 0, 16, 16}, 1);
    auto scene = sceneOf(16);
    auto ts = tileset(3, 1, 1, 16, 16, {0});
    ts->setupTilesheet();
    ASSERT_EQ(ts->tilesheet, nullptr);
    Tile animated(1, -1, "", 0, {100, 100}, nullptr, std::nullopt, ts.get());
    // The strip gives this tile a sheet of its own, independent of the tileset's missing one.
    animated.loadAnimationPixels(solidTiles(2, 1, 16, 16, {0xFF00FF00, 0xFF0000FF}));
    TileLayer layer(1, 0, scene.get(), 4, 4);
    layer.setTileAt(0, 0, ts->tiles[0].get());
    layer.setTileAt(0, 1, &animated);
    layer.draw(0, 0);
    EXPECT_EQ(layer.cellsDrawn, 1);
    // After the draw the layer refers to the image of the tile it drew, here the strip.
    EXPECT_EQ(layer.pixels, animated.pixels);
}

// A variant index beyond the tile's variants (a faulty tile file) skips the cell.
TEST(TileLayer, VariantIndexBeyondTheVariantsSkipsTheCell) {
    ViewGuard view({864, 480, 0, 0, 16, 16}, 1);
    auto scene = sceneOf(16);
    // All 256 entries share one Corners object, and variants are counted by distinct object, so
    // the format has a single variant, index 0, for every mask.
    std::vector<std::shared_ptr<Corners>> corners(256,
                                                  std::make_shared<Corners>(Vec2{}, Vec2{}, Vec2{}, Vec2{}));
    AutotileFormat one("one", 1, 1, 1, corners);
    auto ts = tileset(3, 1, 1, 16, 16, {});
    Tile autotile(0, -1, "", 0, {100}, &one, std::nullopt, ts.get());
    autotile.autotiles[0]->loadAnimationPixels(solidTiles(1, 1, 16, 16, {0xFF00FF00}));
    TileLayer layer(1, 0, scene.get(), 4, 4);
    layer.setTileAt(0, 0, &autotile);
    // The order matters: placing without recomputing resets the variant to 0, so 200 has to be
    // written afterwards. A recomputing placement next to this cell would overwrite it again.
    layer.setTileAt(1, 1, &autotile, false);
    layer.setAutotileData(1, 1, 200);
    layer.draw(0, 0);
    EXPECT_EQ(layer.cellsDrawn, 1);
}

// A new frame of an animated tile refreshes its cached source once; the layer clears the flag.
TEST(TileLayer, AnimatedTilesRefreshTheirSourceOnAFrameChange) {
    ViewGuard view({864, 480, 0, 0, 16, 16}, 1);
    auto scene = sceneOf(16);
    // The source cache is static and outlives each layer. No other tileset in these layer tests
    // has id 77, so the entry checked below comes from this test.
    auto ts = tileset(77, 1, 1, 16, 16, {});
    Tile animated(5, -1, "", 0, {10, 10}, nullptr, std::nullopt, ts.get());
    animated.loadAnimationPixels(solidTiles(2, 1, 16, 16, {0xFF00FF00, 0xFF0000FF}));
    // Loading the strip leaves currFrame at the last frame, so it is set back for the first draw
    // to cache frame 0.
    animated.currFrame = 0;
    TileLayer layer(1, 0, scene.get(), 2, 2);
    layer.setTileAt(0, 0, &animated);
    layer.draw(0, 0);
    const int64_t key = 77 * TileLayer::TILESET_CACHE_MULTIPLIER + 5;
    ASSERT_TRUE(TileLayer::cacheSource.contains(key));
    EXPECT_EQ(TileLayer::cacheSource[key].x, 0);
    // A frame changes only when its time is strictly above the duration: 11 > 10 moves to frame 1,
    // whose source starts at 1 x 16 pixels.
    animated.update(11);
    ASSERT_TRUE(animated.updateSource);
    layer.draw(0, 0);
    EXPECT_FALSE(animated.updateSource);
    EXPECT_EQ(TileLayer::cacheSource[key].x, 16);
}

TEST(TileLayer, BlendNamesSelectTheSheetFlags) {
    struct Case {
        const char* name;
        int flags;
    } cases[] = {
        {"ADD", 0x10000}, {"MULTIPLY", 0x20000}, {"SCREEN", 0x40000}, {"NORMAL", 0}, {"add", 0}, {"null", 0},
        {"", 0}};
    // Matching is exact and case-sensitive: "ADD" gives a flag, while "add" falls through to 0
    // like any unknown name.
    for (const Case& c : cases) EXPECT_EQ(TileLayer::blendFlags(c.name), c.flags) << c.name;
}

// Scripts reach the layer's fields and its drawing and autotile operations by name.
TEST(TileLayer, FieldsAndOperationsByName) {
    ViewGuard view({864, 480, 0, 0, 16, 16}, 1);
    auto scene = sceneOf(16);
    auto format = maskFormat();
    auto ts = tileset(1, 1, 1, 16, 16, {0});
    ts->pixels = solidTiles(1, 1, 16, 16, {0xFFFF0000});
    ts->setupTilesheet();
    Tile autoA(1, -1, "", 0, {100}, format.get(), std::nullopt, ts.get());
    // The constructor takes columns before rows, whereas setTileAt and the autotile calls take the
    // row first.
    TileLayer layer(3, 0, scene.get(), 4, 3);
    EXPECT_EQ(layer.className(), "com.zentrel.models.scene.TileLayer");
    EXPECT_EQ(layer.getProperty("numCols").asInt(), 4);
    EXPECT_EQ(layer.getProperty("numRows").asInt(), 3);
    EXPECT_TRUE(layer.getProperty("noTiles").asBool());
    EXPECT_TRUE(layer.setProperty("blendName", platform::Value("ADD")));
    EXPECT_EQ(layer.blendName, "ADD");

    // Placed the reader's way (no recomputation), then recomputed by name.
    layer.setTileAt(1, 1, &autoA, false);
    layer.setTileAt(1, 2, &autoA, false);
    // This placement recomputes its surroundings, which include (1, 1) but not (1, 2), two columns
    // away. That is why (1, 2) can still be expected at 0 after the next call.
    layer.setTileAt(0, 0, ts->tiles[0].get());
    layer.callMethod("updateAutotile", {platform::Value(1), platform::Value(1)});
    // All eight neighbours lie inside the 4 x 3 grid, and the plain tile at (0, 0) counts as
    // different, so only the right side is cleared: 255 - 64 = 191.
    EXPECT_EQ(layer.getAutotileData(1, 1), 255 & ~Autotile::SIDE_R);
    EXPECT_EQ(layer.getAutotileData(1, 2), 0);
    layer.callMethod("updateAutotilesNear", {platform::Value(1), platform::Value(1)});
    // The call names (1, 1), but its neighbours are recomputed as well, so (1, 2) now loses its
    // left side: 255 - 16 = 239.
    EXPECT_EQ(layer.getAutotileData(1, 2), 255 & ~Autotile::SIDE_L);

    layer.callMethod("draw", {platform::Value(0), platform::Value(0)});
    // The two autotile cells and the still one. No strip was loaded for autoA's variants, yet its
    // cells are expected in the count.
    EXPECT_EQ(layer.cellsDrawn, 3);
}
