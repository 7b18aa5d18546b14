// The start scene and the achievements bridge, through the real program: the title's event
// script starts the bridge while the first scene loads; without the client library the game runs
// in its non-client mode, and with the tests' stand-in library an achievement reaches the
// library and its answer comes back. Also the event script of scenes without events and the
// holder class.

#include <algorithm>
#include <fstream>

#include "../../steamwrap/SteamDoubleFixture.h"
#include "ProgressRun.h"
#include "behavior/BehaviorManager.h"
#include "behavior/Script.h"
#include "behavior/ScriptRegistry.h"
#include "core/ScriptError.h"
#include "models/Behavior.h"
#include "scripts/stock/MyScripts.h"
#include "scripts/story/SceneEvents_10.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;
using progress::ProgressRun;
using zentrel::SteamWrap;

constexpr const char* kNonClient = "Running non-Steam version";

size_t countOf(const std::vector<std::string>& lines, std::string_view fragment) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

const std::vector<std::string> kAchievements = {"ACH_0", "ACH_1", "ACH_2", "ACH_3", "ACH_4", "ACH_5",
                                                "ACH_6", "ACH_7", "ACH_8", "ACH_9", "ACH_10"};

class StartScene : public ProgressRun {
protected:
    // Plays the first start as a player does: the title, a click, the intro page.
    void toTheIntro() {
        start();
        wait(600);
        click(400, 240);
        wait(3500);
        ASSERT_EQ(sceneID(), 99);
    }
};

// The program itself, as a player starts it, on a machine without the client library.
TEST_F(StartScene, TheGameStartedHeadlessWithoutTheClientLogsTheNonClientLineOnce) {
    const fs::path input = saveDir / "click.txt";
    std::ofstream(input) << "60 mousemove 400 240\n60 mousedown 400 240\n61 mouseup 400 240\n";
    const fs::path logFile = saveDir / "run.log";
    const std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest --data '" +
                            (fs::path(ZENTREL_BINARY_DIR) / "game").string() +
                            "' --frames 300 --frame-ms 10" + " --input '" + input.string() +
                            "' --save-dir '" + saveDir.string() + "' --log '" + logFile.string() +
                            "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(countOf(lines, kNonClient), 1u);
    EXPECT_EQ(countOf(lines, "[STEAM]"), 0u) << "no achievement call reached a client";
    EXPECT_EQ(countOf(lines, "Saved Game: mySave"), 1u) << "the run went through the title's first start";
}

// Every achievement a scripted run asks for returns at once, with no effect and no log line.
TEST_F(StartScene, WithoutTheClientEveryAchievementCallReturnsWithoutEffect) {
    toTheIntro();
    EXPECT_EQ(countOf(log.texts(), kNonClient), 1u);
    EXPECT_FALSE(SteamWrap::active);
    log.clear();
    for (const std::string& id : kAchievements) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SteamWrap::setAchievement(id));
        EXPECT_FALSE(SteamWrap::clearAchievement(id));
    }
    EXPECT_FALSE(SteamWrap::setStat("kills", 3));
    EXPECT_FALSE(SteamWrap::storeStats());
    SteamWrap::onEnterFrame();
    frames(10);
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

// With the stand-in client library the start scene starts the bridge, an achievement reaches the
// library, and the library's answer reaches the bridge's callback.
TEST_F(StartScene, WithTheClientAnAchievementReachesItAndItsAnswerComesBack) {
    steamtest::Double stub(STEAMDOUBLE_complete_FILE);
    ASSERT_TRUE(stub.loaded());
    SteamWrap::libraryFile = STEAMDOUBLE_complete_FILE;
    toTheIntro();
    EXPECT_TRUE(SteamWrap::active);
    EXPECT_EQ(SteamWrap::appId, scripts::SceneEvents_10::STORE_APP_ID);
    EXPECT_TRUE(log.contains("Steam active"));
    EXPECT_FALSE(log.contains(kNonClient));
    const std::vector<std::string> startCalls = stub.calls();
    EXPECT_EQ(std::count(startCalls.begin(), startCalls.end(), "SteamWrap_Init(callback)"), 1);

    std::vector<std::string> stored;
    SteamWrap::whenAchievementStored = [&](const std::string& id) { stored.push_back(id); };
    stub.clear();
    EXPECT_TRUE(SteamWrap::setAchievement("ACH_7"));
    EXPECT_EQ(stub.calls(), std::vector<std::string>{"SteamWrap_SetAchievement(ACH_7)"});
    EXPECT_TRUE(stored.empty()) << "the answer waits for the pump";
    SteamWrap::onEnterFrame();
    EXPECT_EQ(stored, std::vector<std::string>{"ACH_7"});
    EXPECT_TRUE(log.contains("[STEAM] UserAchievementStored SUCCESS (ACH_7)"));
}

// The start scene's cases: a disabled event behaviour, a second load, messages by name.
TEST_F(StartScene, TheStartSceneStartsTheBridgeOnceAndMessagesReachItsInit) {
    steamtest::Double stub(STEAMDOUBLE_complete_FILE);
    ASSERT_TRUE(stub.loaded());
    SteamWrap::libraryFile = STEAMDOUBLE_complete_FILE;
    start();
    zentrel::Behavior* events = sceneBehavior("SceneEvents_10");
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->script->scriptInit);
    ASSERT_TRUE(SteamWrap::active);
    stub.clear();

    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> calls;  // of the stand-in library
    };
    const Case cases[] = {
        {"scene 10 loaded a second time",
         [&] {
             zentrel::Script::switchScene(10);
             frames(5);
             ASSERT_EQ(sceneID(), 10);
         },
         {}},
        {"the message init by name", [&] { zentrel::Script::sayToScene("SceneEvents_10", "init"); }, {}},
        {"a message the script lacks",
         [&] { zentrel::Script::sayToScene("SceneEvents_10", "noSuchEvent"); },
         {}},
    };
    wait(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.act();
        EXPECT_EQ(stub.calls(), c.calls);
        EXPECT_TRUE(SteamWrap::active);
        EXPECT_FALSE(log.contains("Error")) << log.texts().front();
    }
}

TEST_F(StartScene, MessagesByNameCallInitAgainOrEndInTheEmptyForward) {
    // Without the client each start of the bridge says so: a message "init" is one more start.
    start();
    ASSERT_EQ(countOf(log.texts(), kNonClient), 1u);
    struct Case {
        const char* message;
        size_t nonClientLines;
    };
    const Case cases[] = {{"init", 2}, {"noSuchEvent", 2}, {"forwardMessage", 2}, {"init", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        zentrel::Script::sayToScene("SceneEvents_10", c.message);
        EXPECT_EQ(countOf(log.texts(), kNonClient), c.nonClientLines);
    }
}

TEST_F(StartScene, ADisabledStartSceneBehaviourMakesItsScriptButLeavesTheBridgeAlone) {
    steamtest::Double stub(STEAMDOUBLE_complete_FILE);
    ASSERT_TRUE(stub.loaded());
    SteamWrap::libraryFile = STEAMDOUBLE_complete_FILE;
    zentrel::Behavior disabled(nullptr, nullptr, 2010, "SceneEvents_10", "scripts.SceneEvents_10", false,
                               false, {}, "scene", true);
    disabled.cls = zentrel::ScriptRegistry::find(disabled.classname);
    ASSERT_NE(disabled.cls, nullptr);
    zentrel::BehaviorManager::initScript(disabled, !disabled.enabled);
    ASSERT_NE(dynamic_cast<scripts::SceneEvents_10*>(disabled.script.get()), nullptr);
    EXPECT_FALSE(disabled.script->scriptInit);
    EXPECT_FALSE(SteamWrap::active);
    EXPECT_TRUE(stub.calls().empty());
}

// The event script of a scene with no events: loading the scene adds no listener of its own and no
// line. Scene 0 is a level: its listeners are those of the level's behaviours, which scene 24, a
// level whose event script has events of its own, has as well, minus those.
TEST_F(StartScene, ASceneWithTheEmptyEventScriptLoadsWithNoEffectFromIt) {
    start();
    wait(600);
    auto listeners = [&] {
        return std::vector<size_t>{
            engine()->whenUpdatedListeners.size(), engine()->whenMouseReleasedListeners.size(),
            engine()->whenMousePressedListeners.size(), engine()->whenDrawingListeners.size()};
    };
    // A plain scene nothing leads to, with an event script as empty.
    zentrel::Script::switchScene(38);
    frames(3);
    ASSERT_EQ(sceneID(), 38);
    EXPECT_EQ(listeners(), (std::vector<size_t>{0, 0, 0, 0}));

    zentrel::Script::switchScene(0);
    log.clear();
    frames(3);
    ASSERT_EQ(sceneID(), 0);
    zentrel::Behavior* events = sceneBehavior("SceneEvents_0");
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->script, nullptr);
    EXPECT_TRUE(events->script->scriptInit);
    EXPECT_EQ(zentrel::ScriptRegistry::find(events->classname)->name, "scripts.SceneEvents_0");
    const std::vector<size_t> level0 = listeners();
    EXPECT_FALSE(log.contains("Could not init Behavior"));
    EXPECT_FALSE(log.contains("Error"));
    // Messages to it end in its empty forward.
    zentrel::Script::sayToScene("SceneEvents_0", "whatever");
    zentrel::Script::sayToScene("SceneEvents_0", "init");
    EXPECT_EQ(listeners(), level0);
    EXPECT_FALSE(log.contains("Error"));
    // The same level behaviours on a level whose event script draws its hint: one drawing more.
    zentrel::Script::switchScene(24);
    frames(3);
    ASSERT_EQ(sceneID(), 24);
    std::vector<size_t> level1 = listeners();
    level1[3] -= 1;
    EXPECT_EQ(level0, level1);
}

TEST(MyScripts, MadeByNameItHoldsNothingAndRefusesOtherNames) {
    auto holder = scripts::MyScripts::create("scripts.MyScripts");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(scripts::MyScripts::create("scripts.Other"), nullptr);
    EXPECT_TRUE(holder->getField("s").isNull());
    EXPECT_TRUE(holder->getField("a").isNull());
    EXPECT_TRUE(holder->getField("b").isNull());

    struct Case {
        const char* field;
        Value value;
        bool storesSomething;
    };
    auto script = std::make_shared<scripts::SceneEvents_10>();
    const Case cases[] = {
        {"s", Value(std::static_pointer_cast<platform::Object>(script)), true},
        {"s", Value("a text"), false},
        {"s", Value(3), false},
        {"a", Value(std::static_pointer_cast<platform::Object>(script)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " := " + c.value.toString());
        EXPECT_EQ(holder->setField(c.field, c.value), c.value) << "the written value comes back";
        EXPECT_EQ(!holder->getField(c.field).isNull(), c.storesSomething);
    }
    EXPECT_EQ(holder->s, nullptr) << "the last write to s was no script";
    try {
        holder->setField("t", Value(1));
        ADD_FAILURE() << "no error";
    } catch (const zentrel::ScriptError& e) {
        EXPECT_STREQ(e.what(), "Invalid field:t");
    }
    std::vector<std::string> names;
    for (const auto& m : holder->memberTable().lines()) names.emplace_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"s", "a"}));
}

}  // namespace
