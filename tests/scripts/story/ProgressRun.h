#pragma once
// The real program started on the game's own data, as a player starts it: the title scene
// first, frames of exactly one 10 ms step on the fake clock, the pointer handed to the stage as
// recorded input, and the saved games in a folder of the test's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "behavior/BehaviorManager.h"
#include "core/ApplicationMain.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "models/Behavior.h"
#include "models/Scene.h"
#include "motion/Actuate.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "steamwrap/SteamWrap.h"

namespace progress {

namespace fs = std::filesystem;

class ProgressRun : public ::testing::Test {
protected:
    void SetUp() override {
        saveDir =
            fs::temp_directory_path() / ("vorrim-progress-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
        ::setenv("VORRIM_SAVE_DIR", saveDir.c_str(), 1);
        zentrel::SteamWrap::reset();
        // No client library on this machine's library path is ever picked up by chance.
        zentrel::SteamWrap::libraryFile = (saveDir / "no-client-library.so").string();
    }
    void TearDown() override {
        stop();
        fs::current_path(before);
        ::unsetenv("VORRIM_SAVE_DIR");
        fs::remove_all(saveDir);
    }

    // Starts the program in the built game folder; the title scene is loaded when it returns.
    void start() {
        clock.install();
        clock.set(0);
        now = 0;
        frameNo = 0;
        zentrel::AppOptions options;
        options.gameDir = (fs::path(ZENTREL_BINARY_DIR) / "game").string();
        zentrel::ApplicationMain::main(options);
        stage = zentrel::ApplicationMain::stage();
        ASSERT_NE(stage, nullptr);
        // As the headless harness plays: frames are stepped and walked, drawn only when read.
        stage->rasterizeEveryFrame = false;
        ASSERT_NE(engine(), nullptr);
        ASSERT_TRUE(engine()->scene);
    }
    // Ends the program as a closed window does; start() may follow.
    void stop() {
        zentrel::ApplicationMain::shutdown();
        zentrel::motion::Actuate::reset();
        zentrel::Input::resetState();
        zentrel::Data::reset();
        const std::string library = zentrel::SteamWrap::libraryFile;
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile = library;
    }
    // The scene behaviour of that display name, or null.
    zentrel::Behavior* sceneBehavior(const std::string& name) const {
        auto* m = dynamic_cast<zentrel::BehaviorManager*>(engine()->behaviors.get());
        if (!m) return nullptr;
        for (const auto& b : m->list())
            if (b && b->name == name) return b.get();
        return nullptr;
    }
    zentrel::Engine* engine() const { return zentrel::Engine::engine; }
    int sceneID() const { return engine() && engine()->scene ? engine()->scene->ID : -1; }

    // One frame of one fixed step, with the input queued for it.
    void frame() {
        now += frameNo == 0 ? 11 : 10;
        clock.set(now);
        pending.inject(*stage, frameNo);
        ASSERT_TRUE(stage->runFrame());
        ++frameNo;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `ms` of game time have passed.
    void wait(int ms) { frames(ms / 10); }
    // Queues `lines` of the input script format for the coming frames, counted from the next.
    void input(const std::string& lines) {
        std::istringstream in(lines);
        std::string text;
        for (std::string line; std::getline(in, line);) {
            std::istringstream l(line);
            int at = 0;
            std::string rest;
            l >> at;
            std::getline(l, rest);
            text += std::to_string(frameNo + at) + rest + "\n";
        }
        pending = platform::InputScript::parse(text, "test input");
    }
    // A press on this frame and the release on the next, at (x, y) on the stage.
    void click(double x, double y) {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        input("0 mousemove" + at + "0 mousedown" + at + "1 mouseup" + at);
        frames(2);
    }

    // The saved game "mySave" as the engine's own reader finds it.
    std::unique_ptr<platform::SharedObject> saved() const {
        return platform::SharedObject::getLocal("mySave");
    }
    fs::path saveFile() const { return saveDir / "mySave.sol"; }
    // Writes `fields` as the saved game, with the engine's own writer.
    void writeSave(const platform::ValueMap& fields) const {
        auto so = platform::SharedObject::getLocal("mySave");
        so->data = fields;
        so->flush();
    }
    // The saved progress of a player who has played: "first time" false, the options off.
    static platform::ValueMap playedSave(platform::Value status) {
        platform::ValueMap m;
        m.set("first time", false);
        m.set("level status", std::move(status));
        m.set("levels complete", 3);
        m.set("crushed perm", 4);
        m.set("scared perm", 5);
        m.set("devoured perm", 6);
        m.set("music", false);
        m.set("sound on", false);
        m.set("fullscreen", false);
        return m;
    }
    // A "level status" list: "ignore", then `states`, then "locked" up to `length` entries.
    static platform::Value statusList(std::initializer_list<const char*> states, size_t length) {
        platform::ValueList l{"ignore"};
        for (const char* s : states) l.emplace_back(s);
        while (l.size() < length) l.emplace_back("locked");
        return platform::Value::list(std::move(l));
    }
    platform::Value attr(const std::string& key) const { return engine()->getGameAttribute(key); }

    fs::path before = fs::current_path();
    fs::path saveDir;
    platform::FakeClock clock{0};
    platform::LogCapture log;
    platform::Stage* stage = nullptr;
    platform::InputScript pending;
    int32_t now = 0;
    int frameNo = 0;
};

}  // namespace progress
