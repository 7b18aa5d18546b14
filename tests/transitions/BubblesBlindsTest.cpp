// The bubbles and the blinds: their grids and strips, and the pictures they give at the start,
// middle and end, rendered offscreen over a known scene.

#include <gtest/gtest.h>

#include <vector>

#include "SceneStageFixture.h"
#include "ScreenFixture.h"
#include "transitions/BlindsTransition.h"
#include "transitions/BubblesTransition.h"

using namespace zentrel;

namespace {

using BubblesBlindsGeometry = screenfixture::ScreenTest;

// Every jitter draw returns `value`.
struct FixedRandom {
    explicit FixedRandom(double value) {
        BubblesTransition::random = [value] { return value; };
    }
    ~FixedRandom() { BubblesTransition::random = nullptr; }
};

TEST_F(BubblesBlindsGeometry, BubbleGrids) {
    struct Case {
        int w, h;
        double scale;
        int count;
        size_t bubbles;
        double endRadius;
        Point first, last;  // centres with no jitter
    };
    const Case cases[] = {
        {864, 480, 1, 50, 45, 136, {0, 0}, {768, 384}},     // 5 rows of 9, cell 96
        {864, 480, 1.5, 50, 45, 204, {0, 0}, {1152, 576}},  // cell 144
        {800, 600, 1, 50, 48, 142, {0, 0}, {700, 500}},     // 6 rows of 8, cell 100
        {864, 480, 1, 2, 1, 679, {192, 0}, {192, 0}},       // one cell of 480, centred
        {864, 480, 1, 1, 0, 0, {}, {}},                     // too few for a row
        {864, 480, 1, 0, 0, 0, {}, {}},
        {864, 480, 1, -5, 0, 0, {}, {}},
    };
    FixedRandom noJitter(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " + std::to_string(c.scale) +
                     " count " + std::to_string(c.count));
        setScreen(c.w, c.h, c.scale);
        BubblesTransition bubbles("out", 1, c.count);
        bubbles.start();
        ASSERT_EQ(bubbles.bubblePositions.size(), c.bubbles);
        EXPECT_EQ(bubbles.endRadius, c.endRadius);
        EXPECT_EQ(bubbles.radius, 0);
        if (c.bubbles > 0) {
            EXPECT_EQ(bubbles.bubblePositions.front().x, c.first.x);
            EXPECT_EQ(bubbles.bubblePositions.front().y, c.first.y);
            EXPECT_EQ(bubbles.bubblePositions.back().x, c.last.x);
            EXPECT_EQ(bubbles.bubblePositions.back().y, c.last.y);
        }
        bubbles.cleanup();
    }
}

// The jitter is whole pixels from 0 to the cell size, x drawn before y.
TEST_F(BubblesBlindsGeometry, BubbleJitter) {
    {
        FixedRandom most(0.999999);
        BubblesTransition bubbles("in", 1);
        bubbles.start();
        EXPECT_EQ(bubbles.bubblePositions.front().x, 96);
        EXPECT_EQ(bubbles.bubblePositions.front().y, 96);
        bubbles.cleanup();
    }
    std::vector<double> draws = {0.5, 0.0, 0.0, 0.25};
    size_t next = 0;
    BubblesTransition::random = [&] { return draws[next++ % draws.size()]; };
    BubblesTransition bubbles("in", 1);
    bubbles.start();
    EXPECT_EQ(bubbles.bubblePositions[0].x, 48);  // floor(0.5 * 97)
    EXPECT_EQ(bubbles.bubblePositions[0].y, 0);
    EXPECT_EQ(bubbles.bubblePositions[1].x, 96);
    EXPECT_EQ(bubbles.bubblePositions[1].y, 24);  // floor(0.25 * 97)
    BubblesTransition::random = nullptr;
    // Without a replacement the draws stay within the cell.
    BubblesTransition own("in", 1);
    own.start();
    for (size_t i = 0; i < own.bubblePositions.size(); ++i) {
        const double cornerX = (i % 9) * 96.0, cornerY = (i / 9) * 96.0;
        EXPECT_GE(own.bubblePositions[i].x - cornerX, 0);
        EXPECT_LE(own.bubblePositions[i].x - cornerX, 96);
        EXPECT_GE(own.bubblePositions[i].y - cornerY, 0);
        EXPECT_LE(own.bubblePositions[i].y - cornerY, 96);
    }
}

TEST_F(BubblesBlindsGeometry, BlindWidths) {
    struct Case {
        std::string direction;
        int count;
        double begin, end;
        bool invalid;
    };
    const Case cases[] = {
        {"in", 10, 86.4, 0, false}, {"out", 10, 0, 86.4, false}, {"out", 4, 0, 216, false},
        {"out", 0, 0, 0, false},    {"through", 10, 0, 0, true}, {"OUT", 10, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction + " " + std::to_string(c.count));
        platform::LogCapture log;
        BlindsTransition blinds(c.direction, 1, c.count, 0);
        EXPECT_DOUBLE_EQ(blinds.beginBlindWidth, c.begin);
        EXPECT_DOUBLE_EQ(blinds.endBlindWidth, c.end);
        EXPECT_EQ(blinds.isComplete(), c.invalid);
        EXPECT_EQ(log.contains("Invalid transition direction: " + c.direction), c.invalid);
    }
    EXPECT_EQ(BlindsTransition("in", 1, std::nullopt, 0).numBlinds, 10);
    EXPECT_TRUE(BubblesTransition("in", 0).isComplete());
    EXPECT_FALSE(BubblesTransition("through", 1).isComplete());  // no early end for the bubbles
}

using namespace scenestage;
using BubblesBlindsTest = SceneStageTest;

TEST_F(BubblesBlindsTest, BlindsOutAtItsStartMiddleAndEnd) {
    engine->switchScene(24, std::make_shared<BlindsTransition>("out", 1, 10, 0), nullptr);
    frame(10);
    EXPECT_EQ(pixel(43, 240), RED);  // the middle of the first slat
    EXPECT_EQ(pixel(86 + 43, 240), RED);
    frame(490);  // strips [86.4k, 86.4k + 43.2)
    EXPECT_EQ(pixel(20, 240), BLACK);
    EXPECT_EQ(pixel(60, 240), RED);
    EXPECT_EQ(pixel(106, 240), BLACK);
    EXPECT_EQ(pixel(492, 240), BLUE);
    EXPECT_EQ(pixel(450, 240), BLACK);
    frame(480);  // strips of 84.7: nearly closed
    EXPECT_EQ(pixel(60, 240), BLACK);
    EXPECT_EQ(pixel(492, 240), BLACK);
    EXPECT_EQ(pixel(85, 240), RED);
    frame(40);  // the frame in which the blinds close switches
    frame(10);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(pixel(60, 240), GREEN);
}

TEST_F(BubblesBlindsTest, BlindsInAtItsStartMiddleAndEnd) {
    engine->switchScene(24, nullptr, std::make_shared<BlindsTransition>("in", 1, 10, 0xFFFF0000));
    frame(10);
    EXPECT_EQ(pixel(60, 240), RED);  // covered in the colour
    EXPECT_EQ(pixel(500, 240), RED);
    frame(490);  // strips [86.4k + 43.2, 86.4(k + 1))
    EXPECT_EQ(pixel(20, 240), GREEN);
    EXPECT_EQ(pixel(60, 240), RED);
    EXPECT_EQ(pixel(86 + 20, 240), GREEN);
    frame(520);
    frame(10);
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_EQ(pixel(60, 240), GREEN);
}

TEST_F(BubblesBlindsTest, BubblesOutAtItsStartMiddleAndEnd) {
    FixedRandom noJitter(0);  // centres on the cell corners, 96 apart
    engine->switchScene(24, std::make_shared<BubblesTransition>("out", 1), nullptr);
    frame(10);
    EXPECT_EQ(pixel(48, 48), RED);
    EXPECT_EQ(pixel(600, 240), BLUE);
    frame(240);  // radius 34: the middle of each cell, 67.9 from its corners, still shows
    EXPECT_EQ(pixel(10, 10), BLACK);
    EXPECT_EQ(pixel(48, 48), RED);
    EXPECT_EQ(pixel(96 + 10, 96), BLACK);
    EXPECT_EQ(pixel(576 + 48, 192 + 48), BLUE);
    frame(250);  // radius 68: past the middle of each cell, the screen is covered
    EXPECT_EQ(pixel(48, 48), BLACK);
    EXPECT_EQ(pixel(576 + 48, 192 + 48), BLACK);
    frame(480);  // the last centre reaches the far corner
    EXPECT_EQ(pixel(850, 470), BLACK);
    frame(40);
    frame(10);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(pixel(50, 50), GREEN);
}

TEST_F(BubblesBlindsTest, BubblesInAtItsStartMiddleAndEnd) {
    FixedRandom noJitter(0);
    engine->switchScene(24, nullptr, std::make_shared<BubblesTransition>("in", 1));
    frame(10);
    EXPECT_EQ(pixel(48, 48), BLACK);
    frame(240);
    EXPECT_EQ(pixel(10, 10), GREEN);
    EXPECT_EQ(pixel(48, 48), BLACK);
    EXPECT_EQ(pixel(96 + 10, 96), GREEN);
    frame(780);
    frame(10);
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_EQ(pixel(50, 50), GREEN);
}

// Bubbles of unknown direction leave the scene in view and end after their duration.
TEST_F(BubblesBlindsTest, BubblesOfUnknownDirectionDrawNothing) {
    BubblesTransition bubbles("through", 1);
    bubbles.start();
    bubbles.draw(nullptr);
    EXPECT_TRUE(bubbles.rect->graphics.empty());
    EXPECT_EQ(pixel(100, 240), RED);
    tweens(1100);
    EXPECT_TRUE(bubbles.isComplete());
    bubbles.cleanup();
}

}  // namespace
