#pragma once
// The game played as a player plays it: `vorrim-playtest` run as its own process on a game folder,
// with recorded input, a fixed seed and a save folder of the test's own, then the saved game read
// back with the engine's own reader. A test may play the built game or a game folder made from the
// content sources with some files replaced (a test level in place of a shipped one).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "WalkerPictures.h"
#include "platform/BitmapData.h"
#include "platform/SharedObject.h"
#include "platform/Value.h"

namespace playtest {

namespace fs = std::filesystem;

// The tests' own data, and the recorded inputs among it.
inline const fs::path FIXTURES = fs::path(ZENTREL_SOURCE_DIR) / "tests/fixtures";
inline const fs::path REPLAYS = FIXTURES / "replays";

// A test level played in place of level 1 has ended, and the hub is back with the game saved,
// before this many frames.
constexpr int TEST_LEVEL_FRAMES = 2269;

// Whether the program runs under AddressSanitizer (the sanitizer build, `make test-sanitize`).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

inline std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with each `from` replaced by its `to`, in turn: a recorded input with a few events moved.
// A `from` the text does not hold fails the test.
inline std::string edited(std::string text,
                          std::initializer_list<std::pair<std::string, std::string>> replacements) {
    for (const auto& [from, to] : replacements) {
        const size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no \"" << from << "\" to replace";
            continue;
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

struct Outcome {
    int status = -1;     // the program's exit status
    std::string log;     // what the game logged
    std::string errors;  // what the program wrote to stderr besides
};

// The title's click, then the intro's seven clicks: the hub comes 369 frames later than a click
// on the title alone once brought it.
inline const std::string TITLE_TO_HUB =
    "31 mousemove 432 240\n31 mousedown 432 240\n32 mouseup 432 240\n"
    "360 mousedown 432 240\n361 mouseup 432 240\n370 mousedown 432 240\n371 mouseup 432 240\n"
    "380 mousedown 432 240\n381 mouseup 432 240\n390 mousedown 432 240\n391 mouseup 432 240\n"
    "400 mousedown 432 240\n401 mouseup 432 240\n410 mousedown 432 240\n411 mouseup 432 240\n"
    "420 mousedown 432 240\n421 mouseup 432 240\n";

class PlaytestRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = fs::temp_directory_path() / ("vorrim-playtest-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        game = fs::path(ZENTREL_BINARY_DIR) / "game";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something failed
    }

    // Makes a game folder from the content sources with `replaced` files (path below the
    // sources → new text) and plays on it from then on.
    void makeGame(const std::map<std::string, std::string>& replaced) {
        const fs::path sources = dir / "content";
        fs::copy(fs::path(ZENTREL_SOURCE_DIR) / "tools/content/src", sources, fs::copy_options::recursive);
        for (const auto& [path, text] : replaced) {
            fs::create_directories((sources / path).parent_path());
            std::ofstream(sources / path, std::ios::binary) << text;
        }
        game = dir / "game";
        fs::create_directories(game);
        const std::string build = std::string("'") + BUILD_CONTENT + "' '" + sources.string() + "' '" +
                                  (game / "assets").string() + "' 2> '" + (dir / "content.txt").string() +
                                  "'";
        ASSERT_EQ(std::system(build.c_str()), 0) << readText(dir / "content.txt");
        const std::string manifest = std::string("'") + MAKE_MANIFEST + "' '" + game.string() + "' '" +
                                     (game / "manifest").string() + "'";
        ASSERT_EQ(std::system(manifest.c_str()), 0);
    }

    // Plays a copy of the built game folder with `replaced` files (path below the folder → new
    // text) from then on: data the content tool would not write, as a broken or edited game
    // folder could hold.
    void copyGame(const std::map<std::string, std::string>& replaced) {
        const fs::path copy = dir / "game";
        fs::create_directories(copy);
        fs::copy_file(game / "manifest", copy / "manifest");
        fs::copy(game / "assets", copy / "assets", fs::copy_options::recursive);
        for (const auto& [path, text] : replaced)
            std::ofstream(copy / path, std::ios::binary | std::ios::trunc) << text;
        game = copy;
    }

    // Writes the saved game "mySave" with the engine's own writer.
    void writeSave(const platform::ValueMap& fields) {
        withSaveDir([&] {
            auto so = platform::SharedObject::getLocal("mySave");
            so->data = fields;
            so->flush();
        });
    }
    // The saved game as the engine's own reader finds it.
    platform::ValueMap readSave() {
        platform::ValueMap out;
        withSaveDir([&] { out = platform::SharedObject::getLocal("mySave")->data; });
        return out;
    }
    // A player who has played before: not a first start, options off, `status` as "level status"
    // ("ignore" first, then the given entries, "locked" up to 60).
    static platform::ValueMap playedSave(std::initializer_list<const char*> status) {
        platform::ValueList l{"ignore"};
        for (const char* s : status) l.emplace_back(s);
        while (l.size() < 60) l.emplace_back("locked");
        platform::ValueMap m;
        m.set("first time", false);
        m.set("level status", platform::Value::list(std::move(l)));
        m.set("levels complete", 0);
        m.set("crushed perm", 0);
        m.set("scared perm", 0);
        m.set("devoured perm", 0);
        m.set("music", false);
        m.set("sound on", false);
        m.set("fullscreen", false);
        return m;
    }
    // A player who has solved every level before this one and not yet played it.
    void writeSaveBefore(int level) {
        std::vector<const char*> status(static_cast<size_t>(level - 1), "solved");
        status.push_back("unlocked");
        platform::ValueMap save = playedSave({});
        platform::ValueList l = *save.get("level status").listRef();
        for (size_t i = 0; i < status.size(); ++i) l[i + 1] = platform::Value(status[i]);
        save.set("level status", platform::Value::list(std::move(l)));
        save.set("levels complete", level - 1);
        writeSave(save);
    }
    // Entry `level` of the saved "level status", "" when there is none.
    static std::string statusOf(const platform::ValueMap& save, size_t level) {
        const platform::Value v = save.get("level status");
        if (!v.isList() || level >= v.listRef()->size()) return "";
        return (*v.listRef())[level].toString();
    }

    // Plays `frames` frames of 10 ms with the input file, seeded; `extra` are more playtest options
    // ("--shot 100 --out DIR").
    Outcome play(const fs::path& input, int frames, const std::string& extra = "", uint32_t seed = 1) {
        const fs::path log = dir / "run.log", err = dir / "stderr.txt";
        std::string cmd = environment + " '" + ZENTREL_BINARY_DIR + "/tools/vorrim-playtest' --data '" +
                          game.string() + "' --save-dir '" + (dir / "save").string() + "' --frames " +
                          std::to_string(frames) + " --frame-ms 10 --seed " + std::to_string(seed) +
                          " --log '" + log.string() + "'";
        if (!input.empty()) cmd += " --input '" + input.string() + "'";
        cmd += " " + extra + " 2> '" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = readText(log);
        r.errors = readText(err);
        return r;
    }

    // Plays as play() does with each man followed (TRACK), and fails the test for every man whose
    // picture is at odds with what he does (WalkerPictures.h), naming the input.
    Outcome playTracked(const fs::path& input, int frames, const std::string& extra = "", uint32_t seed = 1) {
        Outcome r = play(input, frames, extra + TRACK, seed);
        for (const std::string& fault : picturesAtOdds(r.log))
            ADD_FAILURE() << input.filename().string() << ": " << fault;
        return r;
    }

    // The playtest options that shoot the frames into dir/shots.
    std::string shots(std::initializer_list<int> frames) const {
        std::string out = "--out '" + (dir / "shots").string() + "'";
        for (int f : frames) out += " --shot " + std::to_string(f);
        return out;
    }
    // The program loads the store library's stand-in under the real one's name; with a record
    // file, the stand-in appends every call it gets to it, for the test to read back.
    void useStoreStandIn(const fs::path& record = {}) {
        const fs::path library = dir / "library";
        fs::create_directories(library);
        fs::create_symlink(STEAMDOUBLE_complete_FILE, library / "libsteamwrap.so");
        environment = "LD_LIBRARY_PATH='" + library.string() + "'";
        if (!record.empty()) environment += " STEAMDOUBLE_RECORD='" + record.string() + "'";
    }
    // The file of the picture shot at the frame into dir/shots.
    fs::path shotFile(int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", frame);
        return dir / "shots" / name;
    }
    // The picture shot at the frame into dir/shots; null when there is none.
    std::shared_ptr<platform::BitmapData> shot(int frame) const {
        return platform::BitmapData::load(shotFile(frame).string());
    }

    fs::path dir;             // the test's own folder: save/, the made game, pictures
    fs::path game;            // the game folder played
    std::string environment;  // "NAME='value' ..." the program is started with

private:
    template <class F>
    void withSaveDir(F f) {
        const char* before = std::getenv("VORRIM_SAVE_DIR");
        const std::string kept = before ? before : "";
        ::setenv("VORRIM_SAVE_DIR", (dir / "save").c_str(), 1);
        f();
        if (before)
            ::setenv("VORRIM_SAVE_DIR", kept.c_str(), 1);
        else
            ::unsetenv("VORRIM_SAVE_DIR");
    }
};

// A test level played in place of level 1, from the save of a player who has level 1 unlocked:
// the title, a click, the intro, the hub, the level's button, then the input.
class TestLevelRun : public PlaytestRun {
protected:
    // Makes the game with tests/fixtures/levels/`level` as level 1 and writes the save.
    void playOn(const std::string& level) {
        makeGame({{"levels/level-01.txt", readText(FIXTURES / "levels" / level)}});
        writeSave(playedSave({"unlocked"}));
    }
    static size_t count(const std::string& log, const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
    // The level was won: level 1 "solved" and "levels complete" 1. Answers the save.
    platform::ValueMap expectSolved() {
        const platform::ValueMap save = readSave();
        EXPECT_EQ(statusOf(save, 1), "solved");
        EXPECT_EQ(save.get("levels complete").asFloat(), 1);
        return save;
    }
    // The level was not won: the save is the one written before the run.
    void expectUnsolved() {
        const platform::ValueMap save = readSave();
        EXPECT_EQ(statusOf(save, 1), "unlocked");
        for (const char* key : {"levels complete", "devoured perm", "crushed perm", "scared perm"})
            EXPECT_EQ(save.get(key), platform::Value(0)) << key;
    }
};

}  // namespace playtest
