// The slide and the pixelize: their geometry, their timing on the tween clock and the pictures
// they give, rendered offscreen with the real renderer over a known scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "SceneStageFixture.h"
#include "transitions/PixelizeTransition.h"
#include "transitions/SlideTransition.h"

using namespace zentrel;

namespace {

using namespace scenestage;
using SlidePixelizeTest = SceneStageTest;

TEST_F(SlidePixelizeTest, SlideDirections) {
    struct Case {
        std::string direction;
        double newX, newY, tx, ty;
        bool complete;
    };
    const Case cases[] = {
        {"up", 0, -480, 0, 480, false},    {"down", 0, 480, 0, -480, false}, {"left", -864, 0, 864, 0, false},
        {"right", 864, 0, -864, 0, false}, {"Up", 0, 0, 0, 0, true},         {"", 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        log.clear();
        SlideTransition slide(engine->master.get(), engine->colorLayer.get(), 1, c.direction);
        EXPECT_EQ(slide.getProperty("newX").asFloat(), c.newX);
        EXPECT_EQ(slide.getProperty("newY").asFloat(), c.newY);
        // The matrices hold the start from the constructor on, before any drawing.
        EXPECT_EQ(slide.newSceneMatrix.tx, c.newX);
        EXPECT_EQ(slide.newSceneMatrix.ty, c.newY);
        EXPECT_EQ(slide.oldSceneMatrix.tx, 0);
        EXPECT_EQ(slide.oldSceneMatrix.ty, 0);
        EXPECT_EQ(slide.tx, c.tx);
        EXPECT_EQ(slide.ty, c.ty);
        EXPECT_EQ(slide.isComplete(), c.complete);
        EXPECT_EQ(log.contains("Invalid slide direction: " + c.direction), c.complete);
        EXPECT_EQ(slide.className(), "com.zentrel.graphics.transitions.SlideTransition");
        if (c.complete) continue;
        // And follow the tween between draws: at half time each picture is half way.
        slide.start();
        EXPECT_EQ(slide.newSceneMatrix.tx, c.newX);
        EXPECT_EQ(slide.newSceneMatrix.ty, c.newY);
        tweens(500);
        EXPECT_NEAR(slide.oldSceneMatrix.tx, c.tx / 2, 1e-9);
        EXPECT_NEAR(slide.oldSceneMatrix.ty, c.ty / 2, 1e-9);
        EXPECT_NEAR(slide.newSceneMatrix.tx, c.newX / 2, 1e-9);
        EXPECT_NEAR(slide.newSceneMatrix.ty, c.newY / 2, 1e-9);
        EXPECT_EQ(slide.getProperty("oldX").asFloat(), slide.oldSceneMatrix.tx);
        EXPECT_EQ(slide.getProperty("oldY").asFloat(), slide.oldSceneMatrix.ty);
        slide.cleanup();
    }
}

// As the enter transition the slide pushes the picture of the old scene down while the new one
// comes in from the top; at half time they meet at mid-screen.
TEST_F(SlidePixelizeTest, SlideUpAtItsStartMiddleAndEnd) {
    engine->switchScene(
        24, nullptr,
        std::make_shared<SlideTransition>(engine->master.get(), engine->colorLayer.get(), 1, "up"));
    frame(10);
    ASSERT_EQ(sceneID(), 24);
    auto* slide = dynamic_cast<SlideTransition*>(engine->enter.get());
    ASSERT_NE(slide, nullptr);
    // Start: the old scene fills the screen but for a sliver at the top.
    EXPECT_EQ(pixel(100, 240), RED);
    EXPECT_EQ(pixel(600, 240), BLUE);
    EXPECT_EQ(pixel(600, 470), BLUE);
    frame(490);
    const double offset = slide->getProperty("oldY").asFloat();
    EXPECT_NEAR(offset, 240, 12);
    EXPECT_NEAR(slide->getProperty("newY").asFloat(), offset - 480, 1e-9);
    EXPECT_EQ(pixel(100, 200), GREEN);  // the live scene above the middle
    EXPECT_EQ(pixel(100, 300), RED);    // the old picture below it
    EXPECT_EQ(pixel(600, 300), BLUE);
    frame(520);  // past the end: the tween stops the slide
    EXPECT_TRUE(slide->isComplete());
    frame(10);  // and the engine takes it down in the next frame
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    EXPECT_EQ(pixel(100, 300), GREEN);
    EXPECT_EQ(pixel(600, 100), GREEN);
}

// An invalid direction as the enter transition is skipped: the new scene shows at once.
TEST_F(SlidePixelizeTest, ASlideOfInvalidDirectionShowsNothing) {
    engine->switchScene(
        24, nullptr,
        std::make_shared<SlideTransition>(engine->master.get(), engine->colorLayer.get(), 1, "sideways"));
    frame(10);
    frame(10);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    EXPECT_EQ(pixel(100, 240), GREEN);
}

TEST_F(SlidePixelizeTest, PixelizeGrid) {
    struct Case {
        int size;
        int c, r, xOverflow, yOverflow;
        double firstX;
        int halfSize;
    };
    const Case cases[] = {
        {15, 58, 32, 6, 0, -3, 7},  // the grid overhangs by 3 on either side
        {8, 108, 60, 0, 0, 0, 4},   // the width a multiple of the cell: the grid starts at 0
        {7, 124, 69, 4, 3, -2, 3},
        {2, 432, 240, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        PixelizeTransition pixelize(1, c.size, c.size);
        pixelize.start();
        pixelize.draw(nullptr);
        EXPECT_EQ(pixelize.c, c.c);
        EXPECT_EQ(pixelize.r, c.r);
        EXPECT_EQ(pixelize.xOverflow, c.xOverflow);
        EXPECT_EQ(pixelize.yOverflow, c.yOverflow);
        EXPECT_EQ(pixelize.halfSize, c.halfSize);
        EXPECT_EQ(pixelize.pixelRect.x, c.firstX);                          // back at the row start
        EXPECT_EQ(pixelize.pixelRect.y, c.r * c.size - c.yOverflow * 0.5);  // below the last row
        pixelize.cleanup();
    }
}

// Each cell takes the colour at its sample point: the cell that ends at x = 432 samples red left of
// the scene's edge at 430, so the mosaic shows red where the scene is blue.
TEST_F(SlidePixelizeTest, PixelizeOutAtItsStartMiddleAndEnd) {
    PixelizeTransition pixelize(1, 1, 15);
    pixelize.start();
    pixelize.draw(nullptr);
    EXPECT_EQ(pixelize.rect->graphics.empty(), true);
    EXPECT_EQ(pixel(431, 240), BLUE);  // size 1 draws nothing: the scene shows
    tweens(500);
    EXPECT_EQ(pixelize.pixelSize, 8);  // 1 + 14 / 2
    pixelize.draw(nullptr);
    EXPECT_EQ(pixel(431, 240), RED);  // cell [424, 432) sampled at 428
    EXPECT_EQ(pixel(432, 240), BLUE);
    tweens(600);
    EXPECT_TRUE(pixelize.isComplete());
    EXPECT_EQ(pixelize.pixelSize, 15);
    pixelize.draw(nullptr);
    EXPECT_EQ(pixel(431, 240), RED);  // cell [417, 432) sampled at 424
    EXPECT_EQ(pixel(433, 240), BLUE);
    pixelize.cleanup();
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    EXPECT_EQ(pixel(431, 240), BLUE);
}

// The tweened size is truncated: a pixelize in from 15 holds 14 for the first fourteenth.
TEST_F(SlidePixelizeTest, PixelizeInHoldsWholeSizes) {
    struct Case {
        int at;  // ms from the start
        int size;
    };
    PixelizeTransition pixelize(1.4, 15, 1);
    pixelize.start();
    int now = 0;
    for (Case c : {Case{1, 14}, Case{99, 14}, Case{101, 13}, Case{700, 8}, Case{1399, 1}, Case{1500, 1}}) {
        SCOPED_TRACE(c.at);
        tweens(c.at - now);
        now = c.at;
        EXPECT_EQ(pixelize.pixelSize, c.size);
    }
    EXPECT_TRUE(pixelize.isComplete());
}

TEST_F(SlidePixelizeTest, PixelizeSizesBelowOneCountAsOne) {
    for (int size : {0, -4}) {
        PixelizeTransition pixelize(1, size, size);
        EXPECT_EQ(pixelize.beginPixelSize, 1);
        EXPECT_EQ(pixelize.endPixelSize, 1);
        pixelize.start();
        pixelize.draw(nullptr);
        EXPECT_TRUE(pixelize.rect->graphics.empty());
        pixelize.cleanup();
    }
}

}  // namespace
