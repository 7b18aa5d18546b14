// The rectangle and the circle: a colour over the screen with a window onto the scene layers,
// rendered offscreen at the start, middle and end of each over a known scene.

#include <gtest/gtest.h>

#include "SceneStageFixture.h"
#include "transitions/CircleTransition.h"
#include "transitions/RectangleTransition.h"

using namespace zentrel;

namespace {

using namespace scenestage;
using RectangleCircleTest = SceneStageTest;

TEST_F(RectangleCircleTest, SizesByDirection) {
    struct Case {
        std::string direction;
        int beginW, beginH, endW, endH;  // rectangle
        int beginR, endR;                // circle
        bool rectangleInvalid;
    };
    const Case cases[] = {
        {"in", 0, 0, 864, 480, 0, 495, false}, {"out", 864, 480, 0, 0, 495, 0, false},
        {"through", 0, 0, 0, 0, 0, 0, true},   {"In", 0, 0, 0, 0, 0, 0, true},
        {"", 0, 0, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        log.clear();
        RectangleTransition r(c.direction, 1, 0);
        EXPECT_EQ(r.beginWidth, c.beginW);
        EXPECT_EQ(r.beginHeight, c.beginH);
        EXPECT_EQ(r.endWidth, c.endW);
        EXPECT_EQ(r.endHeight, c.endH);
        EXPECT_EQ(r.isComplete(), c.rectangleInvalid);
        EXPECT_EQ(log.contains("Invalid transition direction: " + c.direction), c.rectangleInvalid);
        log.clear();
        CircleTransition circle(c.direction, 1);
        EXPECT_EQ(circle.beginRadius, c.beginR);
        EXPECT_EQ(circle.endRadius, c.endR);
        EXPECT_EQ(circle.color, static_cast<int32_t>(0xFF000000u));
        EXPECT_FALSE(circle.isComplete());  // a circle accepts any direction
        EXPECT_TRUE(log.texts().empty());
    }
    EXPECT_EQ(CircleTransition::centreX(), 432);
    EXPECT_EQ(CircleTransition::centreY(), 240);
    EXPECT_TRUE(RectangleTransition("in", 0, 0).isComplete());
    EXPECT_TRUE(CircleTransition("out", 0).isComplete());
}

// As the enter transition the window opens from the centre onto the new scene.
TEST_F(RectangleCircleTest, RectangleInAtItsStartMiddleAndEnd) {
    engine->switchScene(24, nullptr, std::make_shared<RectangleTransition>("in", 1, 0));
    frame(10);
    ASSERT_EQ(sceneID(), 24);
    EXPECT_EQ(pixel(432, 240), BLACK);
    EXPECT_EQ(pixel(100, 100), BLACK);
    frame(490);  // 423 x 235 from (220.5, 122.5)
    auto* r = dynamic_cast<RectangleTransition*>(engine->enter.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 423);
    EXPECT_EQ(r->height, 235);
    EXPECT_EQ(pixel(432, 240), GREEN);
    EXPECT_EQ(pixel(230, 130), GREEN);
    EXPECT_EQ(pixel(210, 240), BLACK);
    EXPECT_EQ(pixel(432, 110), BLACK);
    EXPECT_EQ(pixel(655, 240), BLACK);
    frame(520);
    frame(10);
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    EXPECT_EQ(pixel(5, 5), GREEN);
}

// As the leave transition the window closes on the old scene, unmoved and unscaled.
TEST_F(RectangleCircleTest, RectangleOutAtItsStartMiddleAndEnd) {
    engine->switchScene(24, std::make_shared<RectangleTransition>("out", 1, 0x336699), nullptr);
    frame(10);  // 855 x 475 from (4.5, 2.5)
    EXPECT_EQ(sceneID(), 10);
    EXPECT_EQ(pixel(100, 240), RED);
    EXPECT_EQ(pixel(600, 240), BLUE);
    EXPECT_EQ(pixel(2, 240), 0x336699u);
    frame(490);  // 432 x 240 from (216, 120)
    EXPECT_EQ(pixel(300, 240), RED);
    EXPECT_EQ(pixel(431, 240), BLUE);  // the scene's edge at 430 in place
    EXPECT_EQ(pixel(429, 240), RED);
    EXPECT_EQ(pixel(200, 240), 0x336699u);
    EXPECT_EQ(pixel(432, 100), 0x336699u);
    frame(520);
    frame(10);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    EXPECT_EQ(pixel(432, 240), GREEN);
}

TEST_F(RectangleCircleTest, CircleInAtItsStartMiddleAndEnd) {
    engine->switchScene(24, nullptr, std::make_shared<CircleTransition>("in", 1));
    frame(10);
    ASSERT_EQ(sceneID(), 24);
    EXPECT_EQ(pixel(432, 240), BLACK);
    frame(490);  // radius 242 around (432, 240)
    auto* c = dynamic_cast<CircleTransition*>(engine->enter.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->radius, 242);
    EXPECT_EQ(pixel(432, 240), GREEN);
    EXPECT_EQ(pixel(432 + 230, 240), GREEN);
    EXPECT_EQ(pixel(432 + 170, 240 + 170), GREEN);  // 240 away, on the diagonal: inside
    EXPECT_EQ(pixel(432 + 180, 240 + 180), BLACK);
    EXPECT_EQ(pixel(432 + 160, 240 + 160), GREEN);
    EXPECT_EQ(pixel(100, 240), BLACK);
    frame(520);
    frame(10);
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_EQ(pixel(2, 2), GREEN);  // the corners reached
}

TEST_F(RectangleCircleTest, CircleOutAtItsStartMiddleAndEnd) {
    engine->switchScene(24, std::make_shared<CircleTransition>("out", 1, 0xFF0000FF), nullptr);
    frame(10);  // radius 490: only the corners covered
    EXPECT_EQ(pixel(100, 240), RED);
    EXPECT_EQ(pixel(1, 1), BLUE);
    frame(490);  // radius 247
    EXPECT_EQ(pixel(429, 240), RED);
    EXPECT_EQ(pixel(431, 240), BLUE);
    EXPECT_EQ(pixel(150, 240), BLUE);  // the colour outside the window
    EXPECT_EQ(pixel(300, 240), RED);
    frame(520);
    frame(10);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(pixel(150, 240), GREEN);
}

// A circle of unknown direction shows the colour alone for its duration.
TEST_F(RectangleCircleTest, ACircleOfUnknownDirectionShowsTheColour) {
    CircleTransition circle("through", 1, 0x00FFFF);
    circle.start();
    circle.draw(nullptr);
    EXPECT_EQ(pixel(432, 240), 0x00FFFFu);
    tweens(1100);
    EXPECT_TRUE(circle.isComplete());
    circle.cleanup();
    EXPECT_EQ(pixel(432, 240), BLUE);
}

}  // namespace
