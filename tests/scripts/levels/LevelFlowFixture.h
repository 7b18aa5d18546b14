#pragma once
// The game fixture for the level flow: a save folder of the test's own, achievements heard
// through the bridge's stand-in library, keys pressed as the stage delivers them, and the
// game's scene descriptions rewritten on the way in (a button of the test's making, a level
// that asks for no kills).

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../fixtures/FixtureLibrary.h"
#include "../../steamwrap/SteamDoubleFixture.h"
#include "../GameFixture.h"
#include "behavior/Script.h"
#include "input/Input.h"
#include "input/KeyEvent.h"
#include "platform/Assets.h"
#include "platform/SharedObject.h"
#include "scripts/ActorTypes.h"
#include "steamwrap/SteamWrap.h"

namespace gamerules {

class LevelFlowFixture : public GameFixture {
protected:
    static constexpr int HUB = scripts::scenes::HUB;
    static constexpr int KEY_SHIFT = 16, KEY_ESC = 27, KEY_6 = 54, KEY_9 = 57, KEY_M = 77, KEY_R = 82;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        saveDir = std::filesystem::temp_directory_path() /
                  ("vorrim-levelflow-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        ::setenv("VORRIM_SAVE_DIR", saveDir.c_str(), 1);
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile = STEAMDOUBLE_complete_FILE;
        ASSERT_TRUE(steam.loaded());
        zentrel::SteamWrap::init(480);
        ASSERT_TRUE(zentrel::SteamWrap::active);
        steam.clear();
    }
    void TearDown() override {
        GameFixture::TearDown();
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile.clear();
        ::unsetenv("VORRIM_SAVE_DIR");
        std::filesystem::remove_all(saveDir);
    }

    // ---- data ----------------------------------------------------------------------------------
    fixtures::FixtureLibrary& library() {
        return dynamic_cast<fixtures::FixtureLibrary&>(*platform::Assets::getLibrary("default"));
    }
    // The scene's description as the game data has it.
    std::string sceneText(int sceneID) {
        return library().getText("assets/data/scene-" + std::to_string(sceneID) + ".xml").value_or("");
    }
    // The scene is read from now on with `from` replaced by `to` (which must be there).
    void rewriteScene(int sceneID, const std::string& from, const std::string& to) {
        std::string text = sceneText(sceneID);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << "scene " << sceneID << " has no " << from;
        text.replace(at, from.size(), to);
        library().overrides["assets/data/scene-" + std::to_string(sceneID) + ".xml"] = text;
    }

    // ---- scenes --------------------------------------------------------------------------------
    // Asks for the scene and steps until the engine is in it (the enter transition may still run).
    void go(int sceneID, std::shared_ptr<zentrel::Transition> enterTransition = nullptr) {
        for (int i = 0; i < 300 && engine->isTransitioning(); ++i) frame();
        zentrel::Script::switchScene(sceneID, nullptr, std::move(enterTransition));
        stepUntilScene(sceneID);
    }
    // Steps until the scene is entered, at most `ms` of game time; true when it was.
    bool stepUntilScene(int sceneID, int ms = 3000) {
        for (int t = 0; t < ms; t += zentrel::Engine::STEP_SIZE) {
            if (engine->scene && engine->scene->ID == sceneID && !engine->leave) return true;
            frame();
        }
        return engine->scene && engine->scene->ID == sceneID;
    }

    // ---- progress ------------------------------------------------------------------------------
    // "level status" as a first start leaves it (60 entries), with the given entries changed.
    void status(std::vector<std::pair<int, std::string>> changes = {}) {
        platform::ValueList list{platform::Value("ignore"), platform::Value("unlocked")};
        list.insert(list.end(), 58, platform::Value("locked"));
        for (const auto& [n, state] : changes) list[static_cast<size_t>(n)] = platform::Value(state);
        setAttr("level status", platform::Value::list(std::move(list)));
    }
    std::vector<std::string> statusTexts() const {
        std::vector<std::string> out;
        if (auto list = attr("level status").listRef())
            for (const auto& v : *list) out.push_back(v.asString());
        return out;
    }
    std::string entry(int n) const {
        auto all = statusTexts();
        return n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : "";
    }
    bool saved() const { return std::filesystem::exists(saveDir / "mySave.sol"); }
    // The saved game as the engine's own reader gives it back.
    platform::ValueMap savedGame() const { return platform::SharedObject::getLocal("mySave")->data; }

    // ---- keys and achievements -----------------------------------------------------------------
    void keyDown(int code) { zentrel::Input::onKeyDown(zentrel::KeyEvent{code, 0}); }
    void keyUp(int code) { zentrel::Input::onKeyUp(zentrel::KeyEvent{code, 0}); }
    // The key goes down, a step, up, a step.
    void tap(int code) {
        keyDown(code);
        frame();
        keyUp(code);
        frame();
    }
    // The achievements asked of the bridge since the last look, in order.
    std::vector<std::string> achievements() {
        std::vector<std::string> out;
        for (const std::string& call : steam.calls())
            if (call.rfind("SteamWrap_SetAchievement(", 0) == 0)
                out.push_back(call.substr(25, call.size() - 26));
        steam.clear();
        return out;
    }

    std::filesystem::path saveDir;
    steamtest::Double steam{STEAMDOUBLE_complete_FILE};
};

}  // namespace gamerules
