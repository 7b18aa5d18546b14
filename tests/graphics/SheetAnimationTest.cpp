// Sheet animation: the frame clock driven by a fake millisecond clock, the shared clock of
// synchronized animations, copy-on-write durations, and the flag words of a repaint.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/SheetAnimation.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"

using namespace zentrel;
using platform::Tilesheet;

namespace {

// A sheet of `frames` 4 × 4 frames in one row, over an opaque image.
std::shared_ptr<Tilesheet> sheetOf(int frames) {
    auto image = std::make_shared<platform::BitmapData>(4 * std::max(frames, 1), 4, true, 0xFF102030);
    auto sheet = std::make_shared<Tilesheet>(image);
    for (int i = 0; i < frames; ++i) sheet->addTileRect({4.0 * i, 0, 4, 4});
    return sheet;
}

std::unique_ptr<Animation> resourceAnimation(std::vector<int> durations, bool looping, bool sync) {
    const int frames = static_cast<int>(durations.size());
    return std::make_unique<Animation>(0, "walk", 1, OrderedTable<int, HitboxDef>{},
                                       OrderedTable<int, FixtureDef>{}, looping, sync, 4 * frames, 4, 0, 0,
                                       std::move(durations), frames, frames, 1, 0);
}

// Runs the animation for `steps` steps of `stepMs` on a fake clock, recording after each step.
struct Trace {
    std::vector<int> frames;
    std::vector<bool> repaint;
    std::vector<bool> finished;
};

Trace run(SheetAnimation& anim, int steps, int stepMs) {
    platform::FakeClock clock(1000);
    clock.install();
    Trace t;
    int32_t last = platform::getTimer();
    for (int i = 0; i < steps; ++i) {
        clock.advance(stepMs);
        const int32_t now = platform::getTimer();
        anim.update(now - last);
        last = now;
        t.frames.push_back(anim.getCurrentFrame());
        t.repaint.push_back(anim.needsBitmapUpdate());
        t.finished.push_back(anim.isFinished());
        if (anim.needsBitmapUpdate()) anim.updateBitmap();
    }
    return t;
}

// Steps (1-based) after which the frame differs from the step before.
std::vector<int> changes(const Trace& t, int initial) {
    std::vector<int> out;
    int prev = initial;
    for (size_t i = 0; i < t.frames.size(); ++i) {
        if (t.frames[i] != prev) out.push_back(static_cast<int>(i) + 1);
        prev = t.frames[i];
    }
    return out;
}

struct TimingCase {
    const char* name;
    std::vector<int> durations;
    bool looping;
    int steps, stepMs;
    std::vector<int> changeSteps;  // steps on which the frame changes
    int lastFrame;
    bool lastFinished;
};

TEST(SheetAnimationTiming, AdvancesOnStrictlyGreaterAndCarriesTheSurplus) {
    const std::vector<TimingCase> cases = {
        // 100 ms is not more than 100: the change comes on the 11th step (timer 110, 10 carried),
        // then every 10th step thanks to the carried 10 ms.
        {"[100, 100] looping at 10 ms", {100, 100}, true, 35, 10, {11, 21, 31}, 1, false},
        // A 65 ms step against 100 ms frames: timer 130 > 100 on step 2 (30 carried), 95 on
        // step 3 (no change), 160 on step 4 (60 carried), 125 on step 5.
        {"[100, 100] looping at 65 ms", {100, 100}, true, 5, 65, {2, 4, 5}, 1, false},
        // Non-looping: 40 > 30 on steps 4 and 7; on step 10 it would pass the end, so it stays
        // on the last frame and reports finished.
        {"[30, 30, 30] once at 10 ms", {30, 30, 30}, false, 12, 10, {4, 7}, 2, true},
        // A zero-length frame is shown for one step only (step 6 to step 7).
        {"[0, 50] looping at 10 ms", {0, 50}, true, 8, 10, {1, 6, 7}, 1, false},
        // One looping frame never changes.
        {"[100] looping", {100}, true, 30, 10, {}, 0, false},
        // No frames: the clock runs, the frame never moves.
        {"no frames", {}, true, 10, 10, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetAnimation anim(sheetOf(static_cast<int>(c.durations.size())), &c.durations, 4, 4, c.looping,
                            nullptr);
        Trace t = run(anim, c.steps, c.stepMs);
        EXPECT_EQ(changes(t, 0), c.changeSteps);
        EXPECT_EQ(t.frames.back(), c.lastFrame);
        EXPECT_EQ(t.finished.back(), c.lastFinished);
        // A repaint is asked for exactly on the steps that changed the frame.
        for (size_t i = 0; i < t.frames.size(); ++i) {
            bool changed = t.frames[i] != (i == 0 ? 0 : t.frames[i - 1]);
            EXPECT_EQ(t.repaint[i], changed) << "step " << i + 1;
        }
    }
}

TEST(SheetAnimationTiming, OneFramePerCallAndFinishedAgainAtTheEnd) {
    const std::vector<int> durations{10, 10};
    SheetAnimation anim(sheetOf(2), &durations, 4, 4, false, nullptr);
    anim.update(50);
    EXPECT_EQ(anim.getCurrentFrame(), 1);
    EXPECT_DOUBLE_EQ(anim.timer, 40);
    EXPECT_FALSE(anim.isFinished());
    anim.update(0);
    EXPECT_EQ(anim.getCurrentFrame(), 1);
    EXPECT_TRUE(anim.isFinished());
    EXPECT_DOUBLE_EQ(anim.timer, 30);
    // Every later pass over the last duration subtracts it again.
    anim.update(0);
    EXPECT_DOUBLE_EQ(anim.timer, 20);
    // reset returns to running and always asks for a repaint.
    anim.updateBitmap();
    anim.reset();
    EXPECT_FALSE(anim.isFinished());
    EXPECT_EQ(anim.getCurrentFrame(), 0);
    EXPECT_TRUE(anim.needsBitmapUpdate());
}

TEST(SheetAnimationTiming, LoopingPastTheEndReturnsToFrameZeroWithARepaint) {
    const std::vector<int> durations{10, 10, 10};
    SheetAnimation anim(sheetOf(3), &durations, 4, 4, true, nullptr);
    anim.setFrame(2);
    anim.updateBitmap();
    anim.update(11);
    EXPECT_EQ(anim.getCurrentFrame(), 0);
    EXPECT_TRUE(anim.needsBitmapUpdate());
    EXPECT_FALSE(anim.isFinished());
}

TEST(SheetAnimationFrames, OutOfRangeSetFrameShowsFrameZeroAndRestartsTheClock) {
    const std::vector<int> durations{10, 10, 10};
    for (int frame : {-1, 3, 1000}) {
        SCOPED_TRACE(frame);
        SheetAnimation anim(sheetOf(3), &durations, 4, 4, false, nullptr);
        anim.setFrame(2);
        anim.update(11);  // finished on the last frame, timer 1
        ASSERT_TRUE(anim.isFinished());
        anim.setFrame(frame);
        EXPECT_EQ(anim.getCurrentFrame(), 0);
        EXPECT_FALSE(anim.isFinished());
        EXPECT_DOUBLE_EQ(anim.timer, 0);
    }
}

TEST(SheetAnimationFrames, SetFrameDurationCopiesTheSharedListOnFirstWrite) {
    auto resource = resourceAnimation({100, 100, 100}, true, false);
    SheetAnimation a(sheetOf(3), &resource->durations, 4, 4, true, nullptr);
    SheetAnimation b(sheetOf(3), &resource->durations, 4, 4, true, nullptr);
    a.setFrameDuration(1, 5);
    EXPECT_EQ(a.getFrameDurations(), (std::vector<int>{100, 5, 100}));
    EXPECT_EQ(b.getFrameDurations(), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(resource->durations, (std::vector<int>{100, 100, 100}));
    // An index outside the list changes nothing, yet the copy is made.
    b.setFrameDuration(7, 1);
    EXPECT_TRUE(b.individualDurations);
    EXPECT_EQ(b.getFrameDurations(), (std::vector<int>{100, 100, 100}));
    EXPECT_NE(&b.getFrameDurations(), &resource->durations);
    // setFrameDurations gives every frame one time, on an own list.
    SheetAnimation c(sheetOf(3), &resource->durations, 4, 4, true, nullptr);
    c.setFrameDurations(40);
    EXPECT_EQ(c.getFrameDurations(), (std::vector<int>{40, 40, 40}));
    EXPECT_EQ(resource->durations, (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(c.getNumFrames(), 3);
}

TEST(SheetAnimationSync, LoopingAnimationsFollowTheSharedClockAndSetFrameMovesAll) {
    auto resource = resourceAnimation({100, 100, 100}, true, true);
    auto s1 = SheetAnimation::create(std::make_shared<platform::BitmapData>(12, 4), 3, 3, 1,
                                     &resource->durations, true, resource.get());
    auto s2 = SheetAnimation::create(std::make_shared<platform::BitmapData>(12, 4), 3, 3, 1,
                                     &resource->durations, true, resource.get());
    ASSERT_EQ(s1->model, resource.get());
    platform::FakeClock clock(0);
    clock.install();
    int32_t last = 0;
    for (int step = 1; step <= 11; ++step) {
        clock.advance(10);
        const double elapsed = platform::getTimer() - last;
        last = platform::getTimer();
        resource->update(elapsed);  // the shared clock, once per step
        s1->update(elapsed);
        s2->update(9999);  // the elapsed time of a synchronized animation is not used
    }
    EXPECT_EQ(resource->sharedFrameIndex, 1);
    EXPECT_EQ(s1->getCurrentFrame(), 1);
    EXPECT_EQ(s2->getCurrentFrame(), 1);
    EXPECT_DOUBLE_EQ(s2->timer, resource->sharedTimer);
    EXPECT_TRUE(s2->needsBitmapUpdate());

    s1->setFrame(2);
    EXPECT_EQ(resource->sharedFrameIndex, 2);
    s2->update(0);
    EXPECT_EQ(s2->getCurrentFrame(), 2);

    // A non-looping animation with a model runs on its own clock, but still moves the model.
    auto once =
        std::make_shared<SheetAnimation>(sheetOf(3), &resource->durations, 4, 4, false, resource.get());
    once->update(150);
    EXPECT_EQ(once->getCurrentFrame(), 1);
    once->setFrame(0);
    EXPECT_EQ(resource->sharedFrameIndex, 0);
}

TEST(SheetAnimationConstruction, CutsFramesRowByRowAndCentresTheSprite) {
    auto resource = resourceAnimation({10, 10, 10, 10, 10}, true, false);
    auto anim = SheetAnimation::create(std::make_shared<platform::BitmapData>(96, 64), 5, 3, 2,
                                       &resource->durations, true, resource.get());
    EXPECT_EQ(anim->model, nullptr);  // not synchronized
    EXPECT_EQ(anim->frameWidth, 32);
    EXPECT_EQ(anim->frameHeight, 32);
    EXPECT_EQ(anim->framesAcross, 3);
    EXPECT_DOUBLE_EQ(anim->x, -16);
    EXPECT_DOUBLE_EQ(anim->y, -16);
    ASSERT_EQ(anim->tilesheet->numTiles(), 5);
    const platform::Rectangle r4 = anim->tilesheet->tileRect(4);
    EXPECT_EQ(r4.x, 32);
    EXPECT_EQ(r4.y, 32);
}

TEST(SheetAnimationConstruction, NoImageOrNoGridGivesThePlaceholder) {
    const std::vector<int> durations{10, 10};
    struct Case {
        const char* name;
        std::shared_ptr<platform::BitmapData> image;
        int across, down;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"no image", nullptr, 2, 1, false},
        {"empty image", std::make_shared<platform::BitmapData>(0, 0), 2, 1, false},
        {"zero frames across", std::make_shared<platform::BitmapData>(8, 4), 0, 1, true},
        {"zero frames down", std::make_shared<platform::BitmapData>(8, 4), 2, 0, true},
        {"negative grid", std::make_shared<platform::BitmapData>(8, 4), -2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        auto anim = SheetAnimation::create(c.image, 2, c.across, c.down, &durations, true, nullptr);
        EXPECT_EQ(anim->getNumFrames(), 1);
        EXPECT_EQ(anim->getFrameDurations(), (std::vector<int>{1000000}));
        EXPECT_EQ(anim->frameWidth, 16);
        EXPECT_FALSE(anim->looping);
        EXPECT_EQ(anim->framesAcross, 1);
        EXPECT_EQ(log.contains("cannot cut its image"), c.logged);
        auto image = anim->getCurrentImage();
        EXPECT_EQ(image->width(), 16);
    }
}

TEST(SheetAnimationImage, CurrentImageIsTheFrameCellAndSurvivesNoColumnCount) {
    auto image = std::make_shared<platform::BitmapData>(8, 8, true, 0);
    image->fillRect({4, 4, 4, 4}, 0xFF00FF00);  // frame 3 of a 2 × 2 grid is green
    image->fillRect({4, 0, 4, 4}, 0xFFFF0000);  // frame 1 red
    const std::vector<int> durations{10, 10, 10, 10};
    auto anim = SheetAnimation::create(image, 4, 2, 2, &durations, true, nullptr);
    anim->setFrame(3);
    auto frame = anim->getCurrentImage();
    ASSERT_EQ(frame->width(), 4);
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(frame->getPixel32(3, 3), 0xFF00FF00u);
    anim->framesAcross = 0;  // as after creation by name: no cell, but no failure either
    auto blank = anim->getCurrentImage();
    EXPECT_EQ(blank->width(), 4);
    EXPECT_EQ(blank->getPixel32(0, 0), 0x00FFFFFFu);
}

// The repaint: one tile at (0, 0) of the sprite's own graphics, with the tint's multipliers and
// normal blending, or white multipliers and the blend of the name.
TEST(SheetAnimationRepaint, TintWinsOverTheBlendNameAndNamesAreCaseSensitive) {
    struct Case {
        const char* name;
        bool tint;
        std::string blend;
        std::optional<platform::BlendMode> expectedBlend;
        int r, g, b;  // colour multipliers as bytes
    };
    using platform::BlendMode;
    const std::vector<Case> cases = {
        {"NORMAL", false, "NORMAL", std::nullopt, 255, 255, 255},
        {"ADD", false, "ADD", BlendMode::ADD, 255, 255, 255},
        {"MULTIPLY", false, "MULTIPLY", BlendMode::MULTIPLY, 255, 255, 255},
        {"SCREEN", false, "SCREEN", BlendMode::SCREEN, 255, 255, 255},
        {"lower-case add draws normally", false, "add", std::nullopt, 255, 255, 255},
        {"DARKEN is not a tile blend", false, "DARKEN", std::nullopt, 255, 255, 255},
        {"tint with ADD draws normally, tinted", true, "ADD", std::nullopt, 128, 255, 64},
    };
    const std::vector<int> durations{10, 10};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetAnimation anim(sheetOf(2), &durations, 4, 4, true, nullptr);
        anim.tint = c.tint;
        anim.redValue = 0.5;
        anim.greenValue = 1;
        anim.blueValue = 0.25;
        anim.blendName = c.blend;
        anim.setFrame(1);
        anim.updateBitmap();
        EXPECT_FALSE(anim.needsBitmapUpdate());
        ASSERT_EQ(anim.graphics.batches().size(), 1u);
        const auto& batch = anim.graphics.batches()[0];
        EXPECT_EQ(batch.blend, c.expectedBlend);
        ASSERT_EQ(batch.vertices.size(), 6u);  // one tile
        EXPECT_EQ(batch.vertices[0].r, c.r);
        EXPECT_EQ(batch.vertices[0].g, c.g);
        EXPECT_EQ(batch.vertices[0].b, c.b);
        EXPECT_FLOAT_EQ(batch.vertices[0].u, 0.5f);  // frame 1 is the right half of the sheet
        EXPECT_EQ(SheetAnimation::blendFlags(c.blend) & ~0x70000, platform::Tilesheet::TILE_RGB);
    }
}

TEST(SheetAnimationMembers, FieldsAreAnsweredByName) {
    const std::vector<int> durations{10, 10};
    SheetAnimation anim(sheetOf(2), &durations, 4, 4, true, nullptr);
    EXPECT_TRUE(anim.setProperty("blendName", platform::Value("ADD")));
    EXPECT_TRUE(anim.setProperty("tint", platform::Value(true)));
    EXPECT_EQ(anim.blendName, "ADD");
    EXPECT_TRUE(anim.tint);
    EXPECT_EQ(anim.getProperty("numFrames").asInt(), 2);
}

// Scripts call the operations by name with the same effects as the typed calls; missing
// arguments read 0.
TEST(SheetAnimationMembers, OperationsAreCallableByName) {
    using platform::Value;
    auto resource = resourceAnimation({10, 20, 30}, true, false);
    SheetAnimation anim(sheetOf(3), &resource->durations, 4, 4, false, nullptr);
    EXPECT_EQ(anim.callMethod("getNumFrames", {}).asInt(), 3);
    anim.callMethod("update", {Value(11)});
    EXPECT_EQ(anim.callMethod("getCurrentFrame", {}).asInt(), 1);
    EXPECT_TRUE(anim.callMethod("needsBitmapUpdate", {}).asBool());
    anim.callMethod("updateBitmap", {});
    EXPECT_FALSE(anim.needsBitmapUpdate());
    anim.callMethod("setFrame", {Value(2)});
    anim.callMethod("update", {Value(31.0)});
    EXPECT_TRUE(anim.callMethod("isFinished", {}).asBool());
    anim.callMethod("reset", {});
    EXPECT_EQ(anim.getCurrentFrame(), 0);
    EXPECT_FALSE(anim.isFinished());
    anim.callMethod("setFrameDuration", {Value(1), Value(5)});
    Value durations = anim.callMethod("getFrameDurations", {});
    ASSERT_TRUE(durations.isList());
    ASSERT_EQ(durations.listRef()->size(), 3u);
    EXPECT_EQ((*durations.listRef())[1].asInt(), 5);
    EXPECT_EQ(resource->durations[1], 20);  // the shared list is untouched
    anim.callMethod("setFrameDurations", {});
    EXPECT_EQ(anim.getFrameDurations(), (std::vector<int>{0, 0, 0}));
    anim.callMethod("setFrame", {});
    EXPECT_EQ(anim.getCurrentFrame(), 0);
}

}  // namespace
