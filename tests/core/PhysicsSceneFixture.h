#pragma once
// The fixture game with the physics actor types of tests/fixtures/physics (box 31, ball 32, their
// collision groups) and a scene 24 of the test's choosing, on the fake clock, without effects.
// start() makes an engine on scene 10 and switches to scene 24.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../fixtures/FixtureLibrary.h"
#include "SwitchFixture.h"
#include "core/Engine.h"
#include "io/Data.h"

namespace physicsscene {

inline std::string fixtureText(const std::string& path) {
    std::ifstream in(std::string(ZENTREL_FIXTURES "/") + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `what` put in front of the first `before` of text.
inline std::string inserted(std::string text, const std::string& before, const std::string& what) {
    const auto at = text.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    if (at != std::string::npos) text.insert(at, what);
    return text;
}

class PhysicsSceneFixture : public ::testing::Test {
protected:
    // The fixture file (below tests/fixtures) that is scene 24, and one of further resources put
    // after physics/resources.xml.
    explicit PhysicsSceneFixture(std::string scene24, std::string moreResources = {})
        : scene24(std::move(scene24)), moreResources(std::move(moreResources)) {}

    void SetUp() override {
        zentrel::Data::reset();
        zentrel::Input::resetState();
        lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        std::string resources = fixtureText("physics/resources.xml");
        if (!moreResources.empty()) resources += fixtureText(moreResources);
        lib->overrides["assets/data/resources.xml"] =
            inserted(fixtureText("game/assets/data/resources.xml"), "</resources>", resources);
        lib->overrides["assets/data/game.xml"] = inserted(fixtureText("game/assets/data/game.xml"),
                                                          "</cgroups>", fixtureText("physics/cgroups.xml"));
        lib->overrides["assets/data/scene-24.xml"] = fixtureText(scene24);
        lib->overrides["assets/data/scene-24.scn"] = switchtest::kScene24Tiles;
        clock.install();
        zentrel::Engine::stage = nullptr;
        zentrel::Engine::paused = false;
        zentrel::Engine::NO_PHYSICS = false;
        zentrel::Engine::createFadeIn = [] { return nullptr; };
    }
    void TearDown() override {
        engine.reset();
        zentrel::motion::Actuate::reset();
        zentrel::Engine::createFadeIn = nullptr;
        zentrel::Data::reset();
        zentrel::Input::resetState();
        platform::Assets::reset();
    }
    // A new engine on scene 10, then switched to scene 24.
    void start() {
        engine.reset();
        engine = std::make_unique<zentrel::Engine>(root, false);
        engine->begin(10);
        switchTo(24);
    }
    void switchTo(int sceneID) {
        engine->switchScene(sceneID);
        frame();
        ASSERT_EQ(engine->scene ? engine->scene->ID : -1, sceneID);
    }
    // A frame that runs exactly one step.
    void frame() {
        clock.advance(engine->acc > 0 ? 10 : 11);
        engine->onUpdate();
    }

    std::string scene24, moreResources;
    platform::FakeClock clock{1000};
    platform::LogCapture log;
    fixtures::FixtureLibrary* lib = nullptr;
    platform::Sprite root;
    std::unique_ptr<zentrel::Engine> engine;
};

}  // namespace physicsscene
