// The scene list and its event scripts: a script class for every scene of the game and none more,
// every scene entered and run for 100 frames on the game's own data without a line of complaint,
// and the window setter that no actor type carries.

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "../levels/LevelFlowFixture.h"
#include "behavior/ScriptRegistry.h"
#include "core/Engine.h"
#include "io/MyAssets.h"
#include "platform/Stage.h"
#include "scripts/display/Testy.h"

namespace {

using zentrel::Script;

TEST(SceneList, TheEventScriptClassesAreExactlyTheScenes) {
    std::set<int> scenes, classes;
    for (const auto& [id, name] : zentrel::MyAssets::sceneTable()) scenes.insert(id);
    const std::regex eventScript(R"(scripts\.SceneEvents_(\d+))");
    for (const zentrel::ScriptClass& c : zentrel::ScriptRegistry::gameClasses()) {
        std::smatch m;
        const std::string name(c.name);
        if (std::regex_match(name, m, eventScript)) classes.insert(std::stoi(m[1]));
    }
    EXPECT_EQ(scenes.size(), 104u);
    EXPECT_EQ(classes, scenes);
}

class EveryScene : public gamerules::LevelFlowFixture {};

// Entered in turn in one running engine, as play goes from scene to scene, and left to run for 100
// frames, from the save of a player who has played before. The only lines are the switches, the
// title's report of the save it loads ("Loaded Save: mySave", then a "key - value" line a key) and
// the bridge's report of the credits' achievement.
TEST_F(EveryScene, LoadsAndRuns100FramesWithoutAnErrorLine) {
    std::filesystem::copy_file(std::filesystem::path(ZENTREL_FIXTURES) / "replays/played-save/mySave.sol",
                               saveDir / "mySave.sol");
    const std::regex reported(R"([a-zA-Z ]+ - .*)");
    enter(HUB);
    for (const auto& [id, name] : zentrel::MyAssets::sceneTable()) {
        SCOPED_TRACE("scene " + std::to_string(id) + " \"" + name + "\"");
        for (int i = 0; i < 300 && engine->isTransitioning(); ++i) frame();
        log.clear();
        Script::switchScene(id);
        frames(100);
        ASSERT_TRUE(engine->scene);
        EXPECT_EQ(engine->scene->ID, id);
        for (const std::string& line : log.texts()) {
            if (line == "Switching to scene " + std::to_string(id) || line == "Loaded Save: mySave" ||
                line == "[STEAM] setAchievement(ACH_10)  SUCCEEDED")
                continue;
            EXPECT_TRUE(std::regex_match(line, reported)) << line;
        }
    }
}

// The scenes whose event scripts have no events: made and started, a script changes nothing and
// listens to nothing, and has no attribute.
TEST_F(EveryScene, AnEventScriptWithoutEventsListensToNothing) {
    const int empty[] = {7,  21, 27, 28, 29, 30, 31, 32, 33, 34,  35,  36,  38,  40,  41, 42, 43,
                         45, 46, 47, 48, 49, 50, 52, 54, 55, 56,  57,  58,  59,  61,  62, 63, 64,
                         65, 66, 67, 68, 69, 70, 71, 72, 73, 74,  79,  83,  84,  85,  86, 87, 88,
                         89, 90, 92, 93, 94, 95, 96, 97, 98, 127, 129, 130, 131, 132, 133};
    ASSERT_EQ(std::size(empty), 66u);
    enter(38);
    auto listeners = [&] {
        return engine->whenUpdatedListeners.size() + engine->whenDrawingListeners.size() +
               engine->whenMousePressedListeners.size() + engine->whenMouseReleasedListeners.size() +
               engine->whenKeyPressedListeners.size() + engine->whenAnyKeyPressedListeners.size() +
               engine->whenPausedListeners.size() + engine->whenFocusChangedListeners->size();
    };
    const size_t before = listeners();
    for (int id : empty) {
        SCOPED_TRACE("scene " + std::to_string(id));
        const zentrel::ScriptClass* cls =
            zentrel::ScriptRegistry::find("scripts.SceneEvents_" + std::to_string(id));
        ASSERT_NE(cls, nullptr);
        const std::shared_ptr<Script> script = cls->create(nullptr);
        EXPECT_TRUE(script->memberTable().find("init"));
        EXPECT_TRUE(script->memberTable().find("forwardMessage"));
        script->init();
        EXPECT_EQ(listeners(), before);
        EXPECT_TRUE(script->nameMap.mapRef()->empty()) << "no attribute";
    }
}

// The window setter lists its two hooks when it is made, before it knows its behaviour, so no
// enabled test stops them; when it starts it stretches the game over 1296 x 720.
TEST_F(EveryScene, TheWindowSetterListsItsHooksAtOnceAndSizesTheWindow) {
    enter(38);
    zentrel::Engine::stage = stage.get();
    zentrel::Actor* actor = Script::createRecycledActor(Script::getActorType(76), 0, 0, Script::FRONT);
    ASSERT_NE(actor, nullptr);
    const size_t updates = actor->whenUpdatedListeners.size(), drawings = actor->whenDrawingListeners.size();
    const zentrel::ScriptClass* testy = zentrel::ScriptRegistry::find("scripts.Testy");
    ASSERT_NE(testy, nullptr);
    auto script = std::dynamic_pointer_cast<scripts::Testy>(testy->create(actor));
    ASSERT_TRUE(script);
    EXPECT_EQ(actor->whenUpdatedListeners.size(), updates + 1);
    EXPECT_EQ(actor->whenDrawingListeners.size(), drawings + 1);
    EXPECT_EQ(script->toInternalName("Actor"), "Actor") << "no attribute, not even the actor";
    script->init();
    EXPECT_EQ(stage->scaleMode, platform::StageScaleMode::EXACT_FIT);
    EXPECT_EQ(stage->stageWidth(), scripts::Testy::WIDTH);
    EXPECT_EQ(stage->stageHeight(), scripts::Testy::HEIGHT);
    frames(3);  // its hooks run, unguarded, and change nothing
    zentrel::Engine::stage = nullptr;
}

}  // namespace
