// The performance overlay: the memory scale, a refresh's four graph points (their rows, the
// order in which points on one row overwrite each other, rows off the graph), the frame-rate
// cap of the readout, the graph scrolling, and the overlay drawn on the stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../platform/StageFixture.h"
#include "../OwnStageFixture.h"
#include "core/debug/Colors.h"
#include "core/debug/Stats.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/System.h"

using namespace zentrel;

namespace {

constexpr uint32_t kBg = 0xFF000033, kFps = 0xFFFFFF00, kMs = 0xFF00FF00, kMax = 0xFFFF0070;

// Bytes that read as `megabytes` with the overlay's factor.
int64_t bytesOf(double megabytes) {
    return static_cast<int64_t>(megabytes / 0.000000954 + 0.5);
}

class StatsTest : public coretest::OwnStageTest {
protected:
    void SetUp() override {
        OwnStageTest::SetUp();
        clock.install();
        platform::setMemorySource([this] { return memory; });
        stats = std::make_shared<Stats>();
        stage->addChild(stats);  // runs init
    }
    void TearDown() override {
        platform::setMemorySource(nullptr);
        OwnStageTest::TearDown();
    }
    // Counts `frames` frames at 1000 ms, then refreshes `gap` ms later.
    void refresh(int frames, int gap) {
        platform::Event e(platform::Event::ENTER_FRAME);
        clock.set(stats->ms_prev + 1000);
        for (int i = 0; i < frames; ++i) stats->update(e);
        clock.set(stats->ms_prev + 1000 + gap);
        stats->update(e);
    }
    uint32_t column(int row, int x = Stats::XPOS) const { return stats->graph->getPixel32(x, row); }

    platform::FakeClock clock{0};
    int64_t memory = 0;
    std::shared_ptr<Stats> stats;
};

}  // namespace

TEST(StatsScale, NormalizeMem) {
    Stats s;
    struct Case {
        double megabytes;
        int height;
    } cases[] = {{0, -2},     {0.001, 0} /* -0.5 truncated toward zero */, {5, 10}, {1249, 47}, {1250, 48},
                 {100000, 48}};
    for (const Case& c : cases) EXPECT_EQ(s.normalizeMem(c.megabytes), c.height) << c.megabytes;
}

TEST_F(StatsTest, RefreshPointsAndTheirOrderOnOneRow) {
    // At 65 frames a second: 13 frames give row 40; 5 MB gives row 40; a last frame of 20 ms too.
    struct Case {
        const char* name;
        int frames, gap;
        double megabytes;
        std::vector<std::pair<int, uint32_t>> rows;  // rows of the newest column
    };
    const std::vector<Case> cases = {
        {"the frame time over all", 13, 20, 5, {{40, kMs}, {49, kBg}}},
        {"the memory peak over memory and frame rate", 13, 1, 5, {{40, kMax}}},
        {"the frame rate alone; 0 MB lies at row 52, off the graph", 13, 1, 0, {{40, kFps}, {49, kBg}}},
        {"a 100 ms frame on row 0", 13, 100, 0, {{0, kMs}}},
        {"a 101 ms frame on row 0", 13, 101, 0, {{0, kMs}}},
        {"a 102 ms frame is off the graph", 13, 102, 0, {{0, kBg}, {1, kBg}}},
        {"1250 MB and more on row 2", 13, 1, 5000, {{2, kMax}, {40, kFps}}},
        {"more frames than the rate: the top row", 70, 1, 0, {{0, kFps}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory = bytesOf(c.megabytes);
        stats->mem_max = 0;
        refresh(c.frames, c.gap);
        for (auto [row, colour] : c.rows) EXPECT_EQ(column(row), colour) << "row " << row;
    }
}

TEST_F(StatsTest, ReadoutCapsTheFrameRateAndRoundsMemory) {
    memory = bytesOf(12.6);
    refresh(0, 1);
    EXPECT_EQ(stats->fpsStr, "FPS: 0 / 60");
    EXPECT_EQ(stats->memStr, "MEM: 13");
    memory = bytesOf(3.4);
    refresh(75, 1);
    EXPECT_EQ(stats->fpsStr, "FPS: 60 / 60");
    EXPECT_EQ(stats->memStr, "MEM: 3");
    EXPECT_EQ(stats->memMaxStr, "MAX: 13");
    EXPECT_EQ(stats->fps, 0);
    // Frames within the second are counted, not refreshed.
    platform::Event e(platform::Event::ENTER_FRAME);
    clock.set(stats->ms_prev + 1000);
    stats->update(e);
    EXPECT_EQ(stats->fps, 1);
    EXPECT_EQ(stats->ms, stats->ms_prev + 1000);
}

TEST_F(StatsTest, TheGraphScrollsOneColumnPerRefresh) {
    refresh(13, 20);
    EXPECT_EQ(column(40), kMs);
    refresh(13, 1);
    EXPECT_EQ(column(40, Stats::XPOS - 1), kMs);  // the older column moved left
    EXPECT_EQ(column(40), kFps);
    // Removed from the stage: the graph is released and frames are no longer counted.
    stage->removeChild(stats.get());
    EXPECT_EQ(stats->graph->width(), 0);
    EXPECT_EQ(stats->numChildren(), 0);
}

TEST_F(StatsTest, DrawnAtTheRightEdgeOverTheStage) {
    memory = bytesOf(5);
    platform::Event e(platform::Event::ENTER_FRAME);
    stats->update(e);  // the first frame places it
    EXPECT_EQ(stats->x, stage->stageWidth() - Stats::GRAPH_WIDTH);
    refresh(13, 20);
    auto pixels = stage->readPixels();
    const int left = static_cast<int>(stats->x);
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(left + 60, 45), Colors::bg, 2))
        << "text background";
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(left + 69, 50 + 40), Colors::ms, 2))
        << "graph point";
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(left + 30, 50 + 20), Colors::bg, 2)) << "graph";
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(left - 1, 10), 0, 2)) << "left of the overlay";
    // The three readout lines in their colours: some pixel of each row band.
    auto anyIn = [&](int top, uint32_t colour) {
        for (int y = top; y < top + 7; ++y)
            for (int x = left; x < left + Stats::GRAPH_WIDTH; ++x)
                if (testsupport::colorNear(pixels->getPixel32(x, y), colour, 2)) return true;
        return false;
    };
    EXPECT_TRUE(anyIn(2, Colors::fps));
    EXPECT_TRUE(anyIn(11, Colors::mem));
    EXPECT_TRUE(anyIn(20, Colors::memmax));
}
