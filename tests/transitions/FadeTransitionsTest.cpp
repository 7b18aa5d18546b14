// The fades and the crossfade: their shapes on the engine's transition layer, their timing on the
// tween clock, and the pictures they give, rendered offscreen with the real renderer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "../core/SwitchFixture.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/BitmapData.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "transitions/CrossfadeTransition.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"

using namespace zentrel;

namespace {

// The engine of the switch tests, its root on an offscreen stage; each scene shows as one
// full-screen rectangle of its own colour.
class FadeTest : public switchtest::SwitchTest {
protected:
    void SetUp() override {
        platform::StageOptions o;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        content = [this](switchtest::SwitchEngine& e) {
            if (!colors.count(e.scene->ID)) return;
            auto shape = std::make_shared<platform::Shape>();
            shape->graphics.beginFill(colors[e.scene->ID]);
            shape->graphics.drawRect(0, 0, Engine::screenWidth, Engine::screenHeight);
            shape->graphics.endFill();
            e.master->addChild(shape);
        };
        switchtest::SwitchTest::SetUp();
        stage->addChild(std::shared_ptr<platform::DisplayObject>(&root, [](platform::DisplayObject*) {}));
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        switchtest::SwitchTest::TearDown();
        stage.reset();
    }
    // The colour at the centre of the screen, 0xRRGGBB.
    uint32_t centre() { return stage->readPixels()->getPixel32(432, 240) & 0xFFFFFF; }
    // The enter transition is over and gone; the scene shows as it is.
    void expectUncovered(uint32_t color) {
        EXPECT_EQ(engine->enter, nullptr);
        EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
        EXPECT_EQ(centre(), color) << std::hex << centre();
    }
    static bool near(uint32_t a, uint32_t b, int tolerance = 2) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                tolerance)
                return false;
        return true;
    }

    std::map<int, uint32_t> colors{{10, 0xFFFFFF}, {24, 0x0000FF}, {53, 0x00FF00}};
    std::unique_ptr<platform::Stage> stage;
};

}  // namespace

TEST_F(FadeTest, ColoursAndDirections) {
    EXPECT_EQ(FadeOutTransition(1).color, static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(FadeInTransition(1).color, static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(FadeOutTransition(1, 0x40123456).color, 0x40123456);
    EXPECT_EQ(FadeOutTransition(1).direction, Transition::IN);
    EXPECT_EQ(FadeInTransition(1).direction, Transition::IN);
    EXPECT_EQ(CrossfadeTransition(&root, 1).direction, std::nullopt);
    EXPECT_TRUE(FadeOutTransition(0).isComplete());
    EXPECT_TRUE(FadeInTransition(-3).isComplete());
    EXPECT_EQ(Transition::THROUGH, "through");
    // Each kind answers its full class name.
    EXPECT_EQ(Transition(1).className(), "com.zentrel.graphics.transitions.Transition");
    EXPECT_EQ(FadeOutTransition(1).className(), "com.zentrel.graphics.transitions.FadeOutTransition");
    EXPECT_EQ(FadeInTransition(1).className(), "com.zentrel.graphics.transitions.FadeInTransition");
    EXPECT_EQ(CrossfadeTransition(&root, 1).className(),
              "com.zentrel.graphics.transitions.CrossfadeTransition");
}

// What scripts make for switchScene: the fades (black when no colour is given) and a crossfade
// of the whole screen, the engine's root.
TEST_F(FadeTest, ScriptsMakeTheFadesAndTheCrossfade) {
    auto out = std::dynamic_pointer_cast<FadeOutTransition>(Script::createFadeOut(0.5));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->duration, 0.5);
    EXPECT_EQ(out->color, ShapeTransition::BLACK);
    auto in = std::dynamic_pointer_cast<FadeInTransition>(Script::createFadeIn(0.25, 0x40123456));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->duration, 0.25);
    EXPECT_EQ(in->color, 0x40123456);
    auto cross = std::dynamic_pointer_cast<CrossfadeTransition>(Script::createCrossfadeTransition(2));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->duration, 2);
    EXPECT_EQ(cross->oldImg, engine->root);
    EXPECT_EQ(cross->oldImg, &root);
}

// Each kind puts one shape on top of the transition layer in start and takes it down in
// cleanup; cleanup without start (the path of an enter transition complete already) is harmless.
TEST_F(FadeTest, ShapesGoUpOnStartAndComeDownOnCleanup) {
    auto below = std::make_shared<platform::Shape>();
    engine->transitionLayer->addChild(below);
    std::vector<std::unique_ptr<ShapeTransition>> kinds;
    kinds.push_back(std::make_unique<FadeOutTransition>(1));
    kinds.push_back(std::make_unique<FadeInTransition>(1));
    kinds.push_back(std::make_unique<CrossfadeTransition>(&root, 1));
    for (auto& t : kinds) {
        t->cleanup();
        EXPECT_EQ(engine->transitionLayer->numChildren(), 1);
        t->start();
        EXPECT_TRUE(t->isActive());
        ASSERT_NE(t->rect, nullptr);
        EXPECT_EQ(engine->transitionLayer->getChildAt(1), t->rect.get());
        t->cleanup();
        EXPECT_EQ(t->rect, nullptr);
        EXPECT_EQ(engine->transitionLayer->numChildren(), 1);
        t->cleanup();
    }
    auto* cross = static_cast<CrossfadeTransition*>(kinds[2].get());
    EXPECT_EQ(cross->oldImg, nullptr);
    EXPECT_EQ(cross->bitmap, nullptr);
}

// Linear opacity on the tween clock; the tween's end stops the transition.
TEST_F(FadeTest, OpacityFollowsTheTweenClock) {
    struct Case {
        double at;  // fraction of the duration
        double fadeOut, fadeIn;
    };
    FadeOutTransition out(2);
    FadeInTransition in(2);
    double elapsed = 0;
    out.start();
    in.start();
    for (Case c : {Case{0, 0, 1}, Case{0.25, 0.25, 0.75}, Case{0.5, 0.5, 0.5}, Case{1, 1, 0}}) {
        SCOPED_TRACE(c.at);
        clock.set(static_cast<int32_t>(clock.time() - elapsed + c.at * 2000));
        elapsed = c.at * 2000;
        motion::SimpleActuator::stage_onEnterFrame();
        EXPECT_NEAR(out.rect->alpha, c.fadeOut, 1e-9);
        EXPECT_NEAR(in.rect->alpha, c.fadeIn, 1e-9);
        EXPECT_EQ(out.isComplete(), c.at == 1);
        EXPECT_EQ(in.isComplete(), c.at == 1);
    }
}

// A transition that goes while its tween runs is not called back.
TEST_F(FadeTest, ATransitionDestroyedMidTweenIsNotCalledBack) {
    auto fade = std::make_unique<FadeOutTransition>(1);
    fade->start();
    std::shared_ptr<TransitionShape> shape = fade->rect;
    clock.advance(300);
    motion::SimpleActuator::stage_onEnterFrame();
    fade.reset();
    clock.advance(1000);
    motion::SimpleActuator::stage_onEnterFrame();
    EXPECT_NEAR(shape->alpha, 0.3, 1e-9);  // its tween went with it
}

TEST_F(FadeTest, AFadeOutAtHalfItsDurationIsHalfBlack) {
    EXPECT_EQ(centre(), 0xFFFFFFu);
    engine->switchScene(24, std::make_shared<FadeOutTransition>(1), std::make_shared<FadeInTransition>(0.2));
    frame(500);
    EXPECT_EQ(engine->leave->isComplete(), false);
    EXPECT_TRUE(near(centre(), 0x808080)) << std::hex << centre();
    // The frame in which the fade-out ends switches: the fade-in is up before the fade-out comes
    // down, so the change is never seen.
    frame(500);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(centre(), 0u);
    EXPECT_EQ(engine->transitionLayer->numChildren(), 1);
    frame(100);
    EXPECT_TRUE(near(centre(), 0x000080)) << std::hex << centre();
    frame(100);
    frame(10);
    expectUncovered(0x0000FF);
}

// A fade's opacity comes from its shape alone: whatever the colour's alpha byte, a finished
// fade-out covers the screen in that colour.
TEST_F(FadeTest, AFinishedFadeOutCoversWhateverTheColoursAlphaByte) {
    for (uint32_t color : {0x00FF0000u, 0x80FF0000u, 0xFFFF0000u}) {
        SCOPED_TRACE(color);
        FadeOutTransition fade(0.1, static_cast<int32_t>(color));
        fade.start();
        clock.advance(200);  // past the end, whatever the rounding of the clock in seconds
        motion::SimpleActuator::stage_onEnterFrame();
        EXPECT_TRUE(fade.isComplete());
        EXPECT_EQ(centre(), 0xFF0000u) << std::hex << centre();
        fade.cleanup();
        EXPECT_EQ(centre(), 0xFFFFFFu);
    }
}

TEST_F(FadeTest, ACrossfadeMixesTheTwoScenes) {
    engine->switchScene(53, nullptr, nullptr);
    frame(10);
    EXPECT_EQ(centre(), 0x00FF00u);
    engine->switchScene(24, nullptr, std::make_shared<CrossfadeTransition>(&root, 1));
    frame(10);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(centre(), 0x00FF00u);  // the old scene's picture, opaque at first
    frame(500);
    EXPECT_TRUE(near(centre(), 0x008080)) << std::hex << centre();
    frame(500);
    frame(10);
    expectUncovered(0x0000FF);
}

// As the leave transition a crossfade shows its copy of the old scene over the live old scene,
// which runs on below it (here it turns red) until the switch; then the copy comes down.
TEST_F(FadeTest, ACrossfadeAsTheLeaveTransitionCoversTheLiveOldScene) {
    engine->switchScene(24, std::make_shared<CrossfadeTransition>(&root, 1), nullptr);
    auto red = std::make_shared<platform::Shape>();
    red->graphics.beginFill(0xFF0000);
    red->graphics.drawRect(0, 0, Engine::screenWidth, Engine::screenHeight);
    red->graphics.endFill();
    engine->master->addChild(red);
    frame(10);
    EXPECT_EQ(sceneID(), 10);
    EXPECT_TRUE(near(centre(), 0xFFFFFF, 4)) << std::hex << centre();
    frame(490);
    EXPECT_TRUE(near(centre(), 0xFF8080)) << std::hex << centre();
    frame(500);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    EXPECT_EQ(centre(), 0x0000FFu);
}

// The first start fades the first scene in from black over half a second.
TEST_F(FadeTest, AfterTheFirstFadeInTheFirstSceneShowsUnobscured) {
    colors[10] = 0x00FF00;
    Engine::createFadeIn = nullptr;  // the engine's own
    start();
    ASSERT_NE(engine->enter, nullptr);
    EXPECT_EQ(engine->enter->duration, 0.5);
    EXPECT_TRUE(engine->isTransitioning());
    EXPECT_EQ(centre(), 0u);
    frame(250);
    EXPECT_TRUE(near(centre(), 0x008000)) << std::hex << centre();
    engine->switchScene(24, nullptr, nullptr);  // ignored while the fade-in runs
    EXPECT_EQ(engine->sceneToEnter, 10);
    frame(250);
    frame(10);
    expectUncovered(0x00FF00);
}

// The scene's colour background fills the colour layer at each load; a scene without one shows
// no colour of the scene before.
TEST_F(FadeTest, TheSceneColourBackgroundFillsTheColourLayer) {
    colors.erase(24);
    colors.erase(53);
    std::string xml = switchtest::kScene24;
    xml.replace(xml.find("<layers>"), 8, R"(<layers><color-bg red="10" green="200" blue="30"/>)");
    lib->overrides["assets/data/scene-24.xml"] = xml;
    engine->switchScene(24, nullptr, nullptr);
    frame(10);
    EXPECT_EQ(centre(), 0x0AC81Eu);
    engine->switchScene(53, nullptr, nullptr);
    frame(10);
    EXPECT_EQ(centre(), 0u);  // the stage's own black
}

// An enter transition that ran before is not started again; the fade-out's black still comes
// down, so the new scene shows.
TEST_F(FadeTest, AFadeOutBeforeACompletedEnterTransitionDoesNotStayUp) {
    auto used = std::make_shared<FadeInTransition>(0.1);
    used->stop();
    engine->switchScene(24, std::make_shared<FadeOutTransition>(0.1), used);
    frame(100);  // the fade-out ends and the scene changes
    EXPECT_EQ(sceneID(), 24);
    frame(10);
    expectUncovered(0x0000FF);
}

// The enter transition starts before the leave transition comes down: a crossfade after a
// fade-out copies the fade's colour and dissolves from black.
TEST_F(FadeTest, ACrossfadeAfterAFadeOutStartsFromTheFadeColour) {
    engine->switchScene(24, std::make_shared<FadeOutTransition>(0.1),
                        std::make_shared<CrossfadeTransition>(&root, 1));
    frame(100);
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(centre(), 0u);
    frame(500);
    EXPECT_TRUE(near(centre(), 0x000080)) << std::hex << centre();
}
