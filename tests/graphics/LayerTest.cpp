// Scene layers following the camera: the interactive layer's placement and cell tracking, and
// the layer built for each kind of layer description.

#include <gtest/gtest.h>

#include "TileTestSupport.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/Layer.h"
#include "graphics/LayerFactory.h"
#include "models/Background.h"
#include "models/LayerDef.h"
#include "models/Scene.h"

using namespace zentrel;
using namespace tiletest;

namespace {

std::shared_ptr<Layer> layerWith(double fx, double fy) {
    return std::make_shared<Layer>(3, "ground", 0, fx, fy, 0.5, std::nullopt,
                                   std::make_shared<TileLayer>(3, 0, nullptr, 2, 2));
}

}  // namespace

TEST(Layer, ConstructionStacksTheChildrenAndNamesTheBlend) {
    auto tiles = std::make_shared<TileLayer>(3, 0, nullptr, 2, 2);
    tiles->alpha = 0.2;
    Layer layer(3, "ground", 2, 1, 1, 0.5, platform::BlendMode::ADD, tiles);
    EXPECT_EQ(layer.alpha, 0.5);
    EXPECT_EQ(layer.opacity, 0.5);
    EXPECT_EQ(tiles->alpha, 1);  // reset by the layer
    EXPECT_EQ(tiles->blendName, "ADD");
    EXPECT_EQ(layer.blendMode, platform::BlendMode::NORMAL);  // the blend acts on the tiles only
    ASSERT_EQ(layer.numChildren(), 6);
    const platform::DisplayObject* order[] = {
        tiles.get(),         layer.underActors.get(),  layer.actorContainer.get(), layer.overActors.get(),
        layer.overlay.get(), layer.bitmapOverlay.get()};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(layer.getChildAt(i), order[i]) << i;
    EXPECT_TRUE(layer.cameraMoved);
    EXPECT_TRUE(layer.drawnOn);
    EXPECT_EQ(layer.cameraOldX, 1);
    EXPECT_EQ(layer.cameraOldY, 1);
    Layer none(4, "", 0, 1, 1, 1, std::nullopt, std::make_shared<TileLayer>(4, 0, nullptr, 1, 1));
    EXPECT_EQ(none.tiles->blendName, "null");
}

// Offsets are truncated toward zero, then multiplied by the factor and truncated again; the
// overlays sit at minus the camera offset so that they stay on the screen.
TEST(Layer, PlacementTruncatesFactorTimesOffset) {
    struct Case {
        double fx, fy, x, y;
        double lx, ly;  // layer position
        double ox, oy;  // overlay position inside the layer
    } cases[] = {
        {1, 1, -10.7, -3.2, -10, -3, 10, 3},   {0.5, 0.5, -10.7, 0, -5, 0, 10, 0},
        {0.5, 0.25, -15, -15, -7, -3, 15, 15}, {0, 0, -1234, -55, 0, 0, 1234, 55},
        {2, 1, -0.9, 0, 0, 0, 0, 0},
    };
    ViewGuard view({864, 480, 0, 0, 32, 32}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fx) + " x " + std::to_string(c.x));
        auto layer = layerWith(c.fx, c.fy);
        layer->updatePosition(c.x, c.y, 10);
        EXPECT_EQ(layer->x, c.lx);
        EXPECT_EQ(layer->y, c.ly);
        EXPECT_EQ(layer->overlay->x, c.ox);
        EXPECT_EQ(layer->overlay->y, c.oy);
        EXPECT_EQ(layer->bitmapOverlay->x, c.ox);
        EXPECT_EQ(layer->bitmapOverlay->y, c.oy);
        EXPECT_EQ(layer->tiles->x, 0);  // the tile layer is not moved itself
    }
}

// The tile cell of the scrolled position truncates toward zero: -31..0 is cell 0, -32 is -1.
TEST(Layer, CameraMovedFollowsTileCells) {
    ViewGuard view({864, 480, 0, 0, 32, 32}, 1);
    auto layer = layerWith(1, 1);
    layer->updatePosition(0, 0, 10);
    EXPECT_TRUE(layer->cameraMoved);  // from 1 to 0, and true from creation anyway
    struct Step {
        double x;
        int cell;
        bool moved;
    } steps[] = {{-1, 0, false}, {-31, 0, false}, {-32, -1, true}, {-63, -1, false}, {-64, -2, true}};
    for (const Step& s : steps) {
        layer->cameraMoved = false;  // the engine clears it after a redraw
        layer->updatePosition(s.x, 0, 10);
        EXPECT_EQ(layer->cameraOldX, s.cell) << s.x;
        EXPECT_EQ(layer->cameraMoved, s.moved) << s.x;
    }
    // Into a new cell and back within one frame still asks for a redraw.
    layer->cameraMoved = false;
    layer->updatePosition(-96, 0, 10);
    layer->updatePosition(-64, 0, 10);
    EXPECT_TRUE(layer->cameraMoved);

    // A fixed layer stays in cell 0 whatever the camera does.
    auto fixed = layerWith(0, 0);
    fixed->updatePosition(0, 0, 10);
    fixed->cameraMoved = false;
    for (double x : {-100.0, -5000.0, -32.0}) fixed->updatePosition(x, x, 10);
    EXPECT_FALSE(fixed->cameraMoved);
    EXPECT_EQ(fixed->overlay->x, 32);

    // At asset scale 2 a cell is 64 screen pixels wide.
    ViewGuard scaled({864, 480, 0, 0, 32, 32}, 2);
    auto big = layerWith(1, 1);
    big->updatePosition(-63, 0, 10);
    EXPECT_EQ(big->cameraOldX, 0);
    big->updatePosition(-64, 0, 10);
    EXPECT_EQ(big->cameraOldX, -1);
}

// Without a scene tile size every position is cell 0 (no division by zero).
TEST(Layer, NoTileSizeKeepsCellZero) {
    ViewGuard view({864, 480, 0, 0, 0, 0}, 1);
    auto layer = layerWith(1, 1);
    layer->updatePosition(-500, -500, 10);
    EXPECT_EQ(layer->cameraOldX, 0);
    EXPECT_EQ(layer->cameraOldY, 0);
    EXPECT_EQ(layer->x, -500);
}

TEST(Layer, FieldsByName) {
    auto layer = layerWith(1, 1);
    EXPECT_EQ(layer->getProperty("layerName").asString(), "ground");
    EXPECT_TRUE(layer->setProperty("cameraMoved", platform::Value(false)));
    EXPECT_FALSE(layer->cameraMoved);
    EXPECT_TRUE(layer->setProperty("scrollFactorX", platform::Value(0.25)));
    EXPECT_EQ(layer->scrollFactorX, 0.25);
    ViewGuard view({864, 480, 0, 0, 32, 32}, 1);
    layer->callMethod("updatePosition",
                      {platform::Value(-400.0), platform::Value(0.0), platform::Value(10.0)});
    EXPECT_EQ(layer->x, -100);
    EXPECT_EQ(layer->className(), "com.zentrel.models.scene.Layer");
}

// A layer description becomes a Layer filled from its tiles (an empty grid of the scene's size
// without them) or a BackgroundLayer, with the blend named in the data.
TEST(LayerFactory, BuildsEachKind) {
    FakeData data;
    data.resources[40] = std::make_unique<ImageBackground>(40, -1, "sky", std::vector<int>{100}, 0, 0, false);
    Scene scene(1, "s");
    scene.sceneWidth = 100;
    scene.sceneHeight = 50;
    scene.tileWidth = scene.tileHeight = 16;
    auto ts = tileset(1, 1, 1, 16, 16, {0});

    LayerDef tiles;
    tiles.ID = 5;
    tiles.name = "front";
    tiles.order = 2;
    tiles.scrollFactorX = 0.5;
    tiles.opacity = 0.75;
    tiles.blendMode = "multiply";
    tiles.tiles = std::make_shared<SceneTileLayer>(5, 2, 3, 3);
    tiles.tiles->at(1, 2).tile = ts->tiles[0].get();
    auto made = std::dynamic_pointer_cast<Layer>(makeLayer(scene, tiles));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ID, 5);
    EXPECT_EQ(made->layerName, "front");
    EXPECT_EQ(made->order, 2);
    EXPECT_EQ(made->scrollFactorX, 0.5);
    EXPECT_EQ(made->alpha, 0.75);
    EXPECT_EQ(made->tiles->blendName, "MULTIPLY");
    EXPECT_EQ(made->tiles->getTileAt(1, 2), ts->tiles[0].get());
    EXPECT_EQ(made->tiles->scene, &scene);
    EXPECT_EQ(made->tiles->name, "front");

    tiles.tiles.reset();
    auto empty = std::dynamic_pointer_cast<Layer>(makeLayer(scene, tiles));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->tiles->numCols, 6);
    EXPECT_EQ(empty->tiles->numRows, 3);
    EXPECT_TRUE(empty->tiles->noTiles);
    EXPECT_EQ(empty->tiles->name, "front");

    LayerDef bg;
    bg.kind = LayerDef::Kind::Background;
    bg.ID = 6;
    bg.resourceID = 40;
    bg.customScroll = true;
    auto back = std::dynamic_pointer_cast<BackgroundLayer>(makeLayer(scene, bg));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->model, data.resources[40].get());
    EXPECT_TRUE(back->customScroll);
    EXPECT_EQ(back->bgChild, nullptr);  // loaded by the engine when it stacks the layers
}
