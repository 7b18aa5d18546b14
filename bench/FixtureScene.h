#pragma once
// An engine on the fixture game's scene 10 for the length of one benchmark, on a fake clock,
// without a stage and with the log kept quiet. `type` is the fixture's actor type 30.

#include <filesystem>
#include <memory>

#include "../tests/fixtures/FixtureLibrary.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace bench {

struct FixtureScene {
    static std::filesystem::path fixtureRoot() {
        return std::filesystem::path(ZENTREL_FIXTURES) / "game";
    }
    FixtureScene() {
        clock.install();
        fixtures::installLibrary(fixtureRoot());
        zentrel::Engine::stage = nullptr;
        zentrel::Engine::NO_PHYSICS = false;
        zentrel::Engine::createFadeIn = [] { return nullptr; };
        engine = std::make_unique<zentrel::Engine>(root, false);
        engine->begin(10);
        type = dynamic_cast<zentrel::ActorType*>(zentrel::Data::get().findResource(30));
    }
    ~FixtureScene() {
        engine.reset();
        zentrel::Engine::createFadeIn = nullptr;
        zentrel::Data::reset();
        platform::Assets::reset();
    }
    platform::LogCapture quiet;
    platform::FakeClock clock{1000};
    platform::Sprite root;
    std::unique_ptr<zentrel::Engine> engine;
    zentrel::ActorType* type = nullptr;
};

}  // namespace bench
