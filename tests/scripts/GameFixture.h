#pragma once
// A running engine on the game's own data for tests of the game's rules: a scene entered on the
// fake clock, one fixed step a frame, the pointer moved and pressed as the stage delivers it, a
// boulder possessed by a click, and the live actors of a type. The scene 38 has no role in the game: a plain
// screen with the layers "tile" and "top", where a test places what it needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../fixtures/FixtureLibrary.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "models/EngineConfig.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "motion/Actuate.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Stage.h"
#include "steamwrap/SteamWrap.h"

namespace gamerules {

constexpr int kPlainScene = 38;
// Level 1's scene, in whose place tests build and play levels of their own.
constexpr int LEVEL1 = 24;
// The levels' grid, in pixels.
constexpr int kCell = 32;
// The row of the floor of rock that tests lay for their men and boulders: its top at y 320.
constexpr int kFloorRow = 10;
// Keys as the stage delivers them (capital ASCII): Z and X are the controls "action1" and "action2".
constexpr int kKeyZ = 90, kKeyX = 88;
// The screen's diagonal at init (864 by 480), by which the monster's steering and the boulders
// scale speeds.
inline const double kScreenDiagonal = std::hypot(864.0, 480.0);

// The plain scene's data file with one scene behaviour attached, its attribute values given by
// attribute id (as text); empty when the file has no place for behaviours.
inline std::string plainSceneWith(int behaviorID, const std::vector<std::pair<int, std::string>>& values) {
    std::ifstream in(
        std::string(ZENTREL_SOURCE_DIR) + "/assets/data/scene-" + std::to_string(kPlainScene) + ".xml",
        std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string snip = "<snippets><snip id=\"" + std::to_string(behaviorID) + "\" enabled=\"true\">";
    for (const auto& [attr, value] : values)
        snip += "<attr id=\"" + std::to_string(attr) + "\" val=\"" + value + "\"/>";
    snip += "</snip></snippets>";
    const size_t at = xml.find("<snippets/>");
    if (at == std::string::npos) return "";
    return xml.replace(at, 11, snip);
}

class GameFixture : public ::testing::Test {
protected:
    void TearDown() override {
        if (stage) stage->removeChildren();
        leader = nullptr;
        engine.reset();
        zentrel::motion::Actuate::reset();
        zentrel::Engine::createFadeIn = nullptr;
        zentrel::Data::reset();
        zentrel::Input::resetState();
        platform::Assets::reset();
    }

    // Starts the engine on the game's data in `sceneID` and runs its first step.
    void enter(int sceneID) {
        using namespace zentrel;
        platform::StageOptions o;
        o.width = 864;
        o.height = 480;
        o.frameRate = 65;
        o.backgroundColor = 0x000000;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        Data::reset();
        Input::resetState();
        fixtures::installLibrary(ZENTREL_SOURCE_DIR).overrides = dataOverrides;
        EngineConfig::IMG_BASE = "1x";
        platform::Random::seed(1);
        clock.install();
        Engine::stage = nullptr;
        Engine::paused = false;
        Engine::NO_PHYSICS = false;
        Engine::createFadeIn = [] { return nullptr; };
        engine = std::make_unique<Engine>(root, false);
        engine->begin(sceneID);
        frame();
        ASSERT_TRUE(engine->scene);
        ASSERT_EQ(engine->scene->ID, sceneID);
        // The fixture owns the root; the stage only shows it.
        stage->addChild(std::shared_ptr<platform::DisplayObject>(std::shared_ptr<void>(), &root));
    }

#ifdef STEAMDOUBLE_complete_FILE
    // The achievements bridge on a stand-in of the store's library, which grants what it is asked
    // for: started in a test's SetUp (then `zentrel::SteamWrap::active`), stopped in its TearDown.
    // Only the test programs built with the stand-in have it.
    static void startAchievements() {
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile = STEAMDOUBLE_complete_FILE;
        zentrel::SteamWrap::init(480);
    }
    static void stopAchievements() {
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile.clear();
    }
#endif

    // One frame of exactly one 10 ms step.
    void frame() {
        clock.advance(engine->acc > 0 ? 10 : 11);
        engine->onUpdate();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Steps until `ms` of game time have passed.
    void wait(int ms) {
        frames(ms / zentrel::Engine::STEP_SIZE);
    }

    // The pointer, in screen pixels, as the stage reports it.
    void pointer(double x, double y) {
        zentrel::Input::onMouseMove(x, y);
    }
    void press(double x, double y) {
        zentrel::Input::onMouseDown(x, y);
    }
    void release(double x, double y) {
        zentrel::Input::onMouseUp(x, y);
    }
    // A press and a release one step apart at (x, y).
    void click(double x, double y) {
        pointer(x, y);
        press(x, y);
        frame();
        release(x, y);
        frame();
    }

    // The Vorrim in the ground with its point at (x, y): its leading actor in play there (the rules
    // act only where the Vorrim is), held still, for the pointer does not steer it until a spawn
    // lets it. "vorrimgravity" keeps what the test gave it. Answers the leading actor.
    zentrel::Actor* leaderAt(double x, double y) {
        using zentrel::Script;
        if (!leaderInPlay()) {
            // Its "movement" starts by setting "vorrimgravity" 0 and the point to its own centre.
            const platform::Value mode = attr("vorrimgravity");
            leader = Script::createRecycledActor(Script::getActorType(0), x, y, Script::FRONT);
            if (!leader) return nullptr;
            leader->setIgnoreGravity(true);
            if (!mode.isNull()) setAttr("vorrimgravity", mode);
        }
        leader->setX(x - leader->getWidth() / 2, false, true);
        leader->setY(y - leader->getHeight() / 2, false, true);
        setAttr("x rock", x);
        setAttr("y rock", y);
        return leader;
    }
    // Whether the leading actor leaderAt made is still in play. One the scene's reload took away is
    // gone too, though nothing marked it: it may be freed, so it is looked for among those in play
    // before anything of it is read.
    bool leaderInPlay() const {
        using zentrel::Script;
        const auto inPlay = Script::getActorsOfType(Script::getActorType(0));
        return leader && std::find(inPlay.begin(), inPlay.end(), leader) != inPlay.end() && !leader->dead &&
               !leader->recycled;
    }
    // The Vorrim gone from the level, its point left where it was: swallowed by the teleport
    // statue, carried between teleporters.
    void leaderGone() {
        if (leaderInPlay()) zentrel::Script::recycleActor(leader);
        leader = nullptr;
    }

    // The monster at the boulder's centre; a click on the boulder takes it in. `behaviour` is the
    // boulder's possession behaviour by display name.
    void possess(zentrel::Actor* b, const char* behaviour = "attach") {
        leaderAt(b->getXCenter(), b->getYCenter());
        pointer(b->getXCenter(), b->getYCenter());
        frame();
        click(b->getXCenter(), b->getYCenter());
        wait(120);
        ASSERT_EQ(b->getValue(behaviour, "_startfollow").asFloat(), 1) << "the boulder holds the monster";
    }

    // The live actors of an actor type (not dead, dying or recycled); the engine's own actors
    // (terrain, tiles' collision) have no type and are never counted.
    std::vector<zentrel::Actor*> live(int typeID) const {
        std::vector<zentrel::Actor*> out;
        for (const auto& a : engine->sceneActors)
            if (a && a->type && a->typeID == typeID && a->isAlive()) out.push_back(a.get());
        return out;
    }
    zentrel::Actor* only(int typeID) const {
        auto all = live(typeID);
        EXPECT_EQ(all.size(), 1u) << "live actors of type " << typeID;
        return all.empty() ? nullptr : all.front();
    }

    platform::Value attr(const std::string& name) const {
        return engine->getGameAttribute(name);
    }
    // "deaths" as a number; NaN when it holds none.
    double deaths() const {
        const platform::Value v = attr("deaths");
        return v.isNumber() ? v.asFloat() : std::nan("");
    }
    // How often the achievement was asked of the bridge and granted so far.
    long requested(const std::string& achievement) const {
        const auto lines = log.texts();
        return std::count(lines.begin(), lines.end(),
                          "[STEAM] setAchievement(" + achievement + ")  SUCCEEDED");
    }
    void setAttr(const std::string& name, platform::Value v) {
        engine->setGameAttribute(name, std::move(v));
    }

    // Game data files read in place of the game's own, by asset id ("assets/data/scene-38.xml"),
    // for a test that needs the data otherwise than the game has it.
    std::map<std::string, std::optional<std::string>> dataOverrides;

    platform::FakeClock clock{1000};
    platform::LogCapture log;
    platform::Sprite root;
    std::unique_ptr<platform::Stage> stage;
    std::unique_ptr<zentrel::Engine> engine;
    zentrel::Actor* leader = nullptr;  // the Vorrim's leading actor, once `leaderAt` placed it
};

}  // namespace gamerules
