#pragma once
// An engine on the fixture game whose scene 24 is a physics scene of tests/fixtures/physics,
// entered with switchScene and run on the fake clock one step per frame.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../fixtures/FixtureLibrary.h"
#include "SwitchFixture.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sprite.h"

namespace zentrel::test {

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
    // The scene description (below tests/fixtures) and extra resources (physics/resources.xml
    // always comes first).
    PhysicsSceneFixture(std::string sceneFile = "physics/scene-24.xml", std::string moreResources = {})
        : sceneFile(std::move(sceneFile)), moreResources(std::move(moreResources)) {}

    void SetUp() override {
        Data::reset();
        Input::resetState();
        lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        std::string resources = fixtureText("physics/resources.xml");
        if (!moreResources.empty()) resources += fixtureText(moreResources);
        lib->overrides["assets/data/resources.xml"] =
            inserted(fixtureText("game/assets/data/resources.xml"), "</resources>", resources);
        lib->overrides["assets/data/game.xml"] = inserted(fixtureText("game/assets/data/game.xml"),
                                                          "</cgroups>", fixtureText("physics/cgroups.xml"));
        lib->overrides["assets/data/scene-24.xml"] = fixtureText(sceneFile);
        lib->overrides["assets/data/scene-24.scn"] = switchtest::kScene24Tiles;
        clock.install();
        Engine::stage = nullptr;
        Engine::paused = false;
        Engine::NO_PHYSICS = false;
        Engine::createFadeIn = [] { return nullptr; };
        start();
    }
    void TearDown() override {
        engine.reset();
        motion::Actuate::reset();
        Engine::createFadeIn = nullptr;
        Data::reset();
        Input::resetState();
        platform::Assets::reset();
    }
    // A new engine on scene 10, then switched to the physics scene.
    void start() {
        engine.reset();
        engine = std::make_unique<Engine>(root, false);
        engine->begin(10);
        switchTo(24);
        box = dynamic_cast<ActorType*>(Data::get().findResource(31));
        ball = dynamic_cast<ActorType*>(Data::get().findResource(32));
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

    std::string sceneFile, moreResources;
    platform::FakeClock clock{1000};
    platform::LogCapture log;
    fixtures::FixtureLibrary* lib = nullptr;
    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    ActorType* box = nullptr;
    ActorType* ball = nullptr;
};

}  // namespace zentrel::test
