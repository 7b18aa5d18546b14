// The engine's share of a frame's drawing on the fixture's scene 10: layers placed for the
// camera in every step, tiles redrawn only when the camera crossed a cell or a tile changed,
// animated tiles raising the redraw, the overlays and the scene's drawing listeners, and which
// transition draws.

#include <gtest/gtest.h>

#include "SwitchFixture.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "graphics/TileLayer.h"
#include "models/Tileset.h"

using namespace zentrel;
using namespace switchtest;

namespace {

class DrawTest : public SwitchTest {
protected:
    void TearDown() override {
        Engine::cameraX = Engine::cameraY = 0;
        SwitchTest::TearDown();
    }
    // Marks every tile layer that has tiles so that a frame's redraw shows (a layer without
    // tiles draws nothing at all).
    void markTiles() {
        for (auto& l : engine->interactiveLayers) l->tiles->cellsDrawn = -1;
    }
    // The layers redrawn since markTiles, by name.
    std::vector<std::string> redrawn() const {
        std::vector<std::string> r;
        for (auto& l : engine->interactiveLayers)
            if (l->tiles->cellsDrawn != -1) r.push_back(l->layerName);
        return r;
    }
    using Names = std::vector<std::string>;
};

class DrawingTransition : public Transition {
public:
    DrawingTransition(std::string name, std::vector<std::string>& trace)
        : Transition(1), name(name), trace(trace) {
        active = true;
    }
    void draw(platform::Graphics*) override { trace.push_back(name + " draw"); }
    std::string name;
    std::vector<std::string>& trace;
};

}  // namespace

TEST_F(DrawTest, TilesRedrawOnlyWhenTheCameraCrossesACellOrATileChanges) {
    ASSERT_FALSE(engine->interactiveLayers.empty());
    // Ground scrolls by 1, Front by 0.5; Empty has no tiles to draw.
    engine->animatedTiles.clear();  // no tile changes by itself here

    frame();  // the first frame draws every layer
    markTiles();
    frame();
    EXPECT_EQ(redrawn(), Names{}) << "nothing changed";

    Engine::cameraX = -5;  // within the first cell
    markTiles();
    frame();
    EXPECT_EQ(redrawn(), Names{}) << "the camera stayed in its cell";

    Engine::cameraX = -20;  // Ground into its next cell; Front, at half the offset, not
    markTiles();
    frame();
    EXPECT_EQ(redrawn(), Names{"Ground"});

    Engine::cameraX = -40;  // both
    markTiles();
    frame();
    for (auto& l : engine->interactiveLayers) {
        EXPECT_EQ(l->x, static_cast<int>(l->scrollFactorX * -40)) << l->layerName;
        EXPECT_FALSE(l->cameraMoved);
    }
    EXPECT_EQ(redrawn(), (Names{"Ground", "Front"}));

    engine->tileUpdated = true;  // a placed or changed tile redraws every layer once
    markTiles();
    frame();
    EXPECT_EQ(redrawn(), (Names{"Ground", "Front"}));
    EXPECT_FALSE(engine->tileUpdated);
    markTiles();
    frame();
    EXPECT_EQ(redrawn(), Names{});
}

TEST_F(DrawTest, AnimatedTilesRaiseTheRedrawWhenTheirPictureChanges) {
    ASSERT_FALSE(engine->animatedTiles.empty()) << "the fixture's scene uses an animated tile";
    Tile* t = engine->animatedTiles.front();
    ASSERT_GT(t->durations.size(), 1u);
    // Steps until the frame changes: strictly more than the first duration.
    int steps = 0;
    while (t->currFrame == 0 && steps < 100) {
        markTiles();
        engine->tileUpdated = false;
        frame();
        ++steps;
    }
    EXPECT_EQ(steps, t->durations[0] / 10 + 1);
    EXPECT_EQ(redrawn(), (Names{"Ground", "Front"}));
}

TEST_F(DrawTest, OverlaysAreClearedAndSceneListenersDrawOnTheTransitionLayer) {
    ASSERT_FALSE(engine->interactiveLayers.empty());
    Layer& layer = *engine->interactiveLayers.front();
    layer.overlay->graphics.beginFill(0xFF0000, 1);
    layer.overlay->graphics.drawRect(0, 0, 10, 10);
    layer.overlay->graphics.endFill();
    engine->transitionLayer->graphics.beginFill(0x00FF00, 1);
    engine->transitionLayer->graphics.drawRect(0, 0, 10, 10);
    engine->transitionLayer->graphics.endFill();

    int calls = 0;
    engine->whenDrawingListeners.add([&](G& g, double x, double y, auto&) {
        ++calls;
        EXPECT_EQ(&g, engine->g.get());
        EXPECT_EQ(g.graphics, &engine->transitionLayer->graphics);
        EXPECT_EQ(g.canvas, engine->transitionBitmapLayer.get());
        EXPECT_TRUE(g.graphics->empty()) << "last frame's drawing is gone";
        EXPECT_FALSE(g.drawActor);
        EXPECT_EQ(g.x, 0);
        EXPECT_EQ(g.alpha, 1);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        g.alpha = 0.5;  // reset for the next frame
        g.fillRect(0, 0, 4, 4);
    });
    frame();
    frame();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(layer.overlay->graphics.empty());
    EXPECT_FALSE(engine->transitionLayer->graphics.empty()) << "this frame's drawing stays until the next";

    // The listeners belong to the scene.
    engine->switchScene(24);
    frame();
    frame();
    EXPECT_TRUE(engine->whenDrawingListeners.empty());
}

TEST_F(DrawTest, OnlyOneActiveTransitionDrawsTheLeavingOneFirst) {
    struct Case {
        bool leave, leaveActive, enter, enterActive;
        std::vector<std::string> drawn;
    } cases[] = {
        {true, true, true, true, {"leave draw"}},   {true, false, true, true, {"enter draw"}},
        {false, false, true, true, {"enter draw"}}, {false, false, true, false, {}},
        {false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> drawn;
        engine->leave.reset();
        engine->enter.reset();
        auto leave = std::make_shared<DrawingTransition>("leave", drawn);
        auto enter = std::make_shared<DrawingTransition>("enter", drawn);
        leave->active = c.leaveActive;
        enter->active = c.enterActive;
        if (c.leave) engine->leave = leave;
        if (c.enter) engine->enter = enter;
        clock.advance(1);  // a frame too short for a step: only the drawing runs
        engine->onUpdate();
        EXPECT_EQ(drawn, c.drawn);
        engine->leave.reset();
        engine->enter.reset();
    }
}
