#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ApplicationMain.h"
#include "core/Universal.h"
#include "io/MyAssets.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace fs = std::filesystem;
using namespace zentrel;

namespace {

// An empty game folder: a manifest listing nothing.
fs::path emptyGameFolder() {
    fs::path dir = fs::temp_directory_path() / ("vorrim-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "manifest") << "ah";
    return dir;
}

// A game folder holding the fixture data set and its asset list.
fs::path fixtureGameFolder() {
    fs::path dir = fs::temp_directory_path() / ("vorrim-fixture-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(ZENTREL_FIXTURES) / "game", dir, fs::copy_options::recursive);
    std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/make_manifest " + dir.string() + " " +
                      (dir / "manifest").string();
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "make_manifest failed";
    return dir;
}

// The game program placed in `dir` (it reads the folder it lies in); a hard link when possible.
fs::path placeProgram(const fs::path& dir) {
    fs::path exe = dir / "vorrim";
    std::error_code ec;
    fs::create_hard_link(fs::path(ZENTREL_BINARY_DIR) / "game" / "vorrim", exe, ec);
    if (ec) fs::copy_file(fs::path(ZENTREL_BINARY_DIR) / "game" / "vorrim", exe);
    return exe;
}

std::string runAndCapture(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = ::pclose(p);
    return out;
}

// The window and the root object alone, started in an empty game folder: no engine, which
// would need the game's data.
class StartupWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Universal::createEngine = [](Universal&) {};
        AppOptions options;
        options.gameDir = game.string();
        ApplicationMain::main(options);
        stage = ApplicationMain::stage();
        ASSERT_NE(stage, nullptr);
    }
    void TearDown() override {
        ApplicationMain::shutdown();
        Universal::createEngine = nullptr;
        fs::current_path(before);
        fs::remove_all(game);
    }

    fs::path before = fs::current_path();
    fs::path game = emptyGameFolder();
    platform::LogCapture log;  // from the start
    platform::Stage* stage = nullptr;
};

}  // namespace

TEST_F(StartupWindow, OpensTheGamesWindowAndFitsTheRootToIt) {
    EXPECT_EQ(stage->stageWidth(), 864);
    EXPECT_EQ(stage->stageHeight(), 480);
    EXPECT_EQ(stage->title(), "The Vorrim");
    EXPECT_EQ(stage->frameRate(), 65);
    EXPECT_EQ(fs::current_path(), fs::canonical(game));
    EXPECT_NE(platform::Assets::getLibrary("default"), nullptr);

    // The root object is on the stage, fitted to a window of the game's own size.
    ASSERT_EQ(stage->numChildren(), 1);
    auto* root = dynamic_cast<Universal*>(stage->getChildAt(0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scaleX, 1);
    EXPECT_EQ(root->x, 0);
    ASSERT_TRUE(root->scrollRect.has_value());
    EXPECT_EQ(root->scrollRect->width, 864);
    EXPECT_EQ(root->scrollRect->height, 480);
    EXPECT_EQ(Universal::lastFit().IMG_BASE, "1x");
    EXPECT_TRUE(log.contains("Screen Width: 864"));
    EXPECT_FALSE(log.contains("Algorithm:"));
    EXPECT_FALSE(stage->hasEventListener(platform::KeyboardEvent::KEY_DOWN));  // only in full screen

    EXPECT_TRUE(stage->runFrame());
    auto pixels = stage->readPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 864);
    EXPECT_EQ(pixels->height(), 480);
    EXPECT_EQ(pixels->getPixel32(432, 240) & 0xFFFFFF, 0u);  // black background
}

TEST_F(StartupWindow, EveryFittingOfAWideWindowStartsFromTheDeclaredFitChoice) {
    auto* root = dynamic_cast<Universal*>(stage->getChildAt(0));
    ASSERT_NE(root, nullptr);

    // A window wider than the game's shape is fitted like a wide screen of its own size: the
    // height fills it and the game is centred between bars.
    SDL_SetWindowSize(static_cast<SDL_Window*>(stage->nativeWindow()), 1296, 480);
    ASSERT_EQ(stage->stageWidth(), 1296);
    for (int fitting = 1; fitting <= 2; ++fitting) {
        SCOPED_TRACE(fitting);
        log.clear();
        root->initScreen();
        EXPECT_EQ(root->scaleX, 1);
        EXPECT_EQ(root->scaleY, 1);
        EXPECT_EQ(root->x, 216);
        EXPECT_EQ(root->y, 0);
        EXPECT_TRUE(log.contains("Widescreen (Aspect Ratio > 1.5)"));
        EXPECT_TRUE(log.contains("Algorithm: Scale to Fit (Letterbox)"));
        // The manifest's statics show the swapped choice, as the fitting left it.
        EXPECT_FALSE(MyAssets::scaleToFit1);
        EXPECT_TRUE(MyAssets::scaleToFit2);
    }
    MyAssets::scaleToFit1 = true;
    MyAssets::scaleToFit2 = false;
}

// The manifest asking for full screen at start.
class StartupInFullScreen : public StartupWindow {
protected:
    void SetUp() override {
        MyAssets::startInFullScreen = true;
        StartupWindow::SetUp();
    }
    void TearDown() override {
        StartupWindow::TearDown();
        MyAssets::startInFullScreen = false;
    }
};

TEST_F(StartupInFullScreen, CoversTheMonitorAndFitsTheGameToIt) {
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    const int monitorWidth = static_cast<int>(platform::Stage::screenResolutionX());
    EXPECT_TRUE(log.contains("Screen Width: " + std::to_string(monitorWidth)));
    // Fitted as a screen, not as a window of the game's own size.
    EXPECT_TRUE(log.contains("Theoretical Scale: "));
    EXPECT_TRUE(log.contains("Algorithm: "));
    EXPECT_TRUE(stage->hasEventListener(platform::KeyboardEvent::KEY_DOWN));
    stage->injectKey(true, 27);  // the full-screen key handler does nothing, and nothing fails
    EXPECT_TRUE(stage->runFrame());
}

TEST(Startup, PlaytestHarnessWritesScreenshotsOfTheStage) {
    fs::path out = fs::temp_directory_path() / ("vorrim-shots-" + std::to_string(::getpid()));
    fs::path game = fixtureGameFolder();
    fs::path logPath = out / "run.log";
    fs::create_directories(out);
    std::ofstream(out / "input.txt") << "# a click and a key\n"
                                        "1 mousedown 400 240\n2 mouseup 400 240\n2 keydown 90\n";
    std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest --data " + game.string() +
                      " --frames 4 --shot 0 --shot 3 --input " + (out / "input.txt").string() + " --out " +
                      out.string() + " --log " + logPath.string() + " 2>&1";
    int status = 0;
    // What the harness printed (the game's log, or a sanitizer's report) explains a failure.
    const std::string printed = runAndCapture(cmd, status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << printed;
    for (const char* name : {"frame-0000.png", "frame-0003.png"}) {
        auto shot = platform::BitmapData::load((out / name).string());
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->width(), 864);
        EXPECT_EQ(shot->height(), 480);
    }
    EXPECT_FALSE(fs::exists(out / "frame-0001.png"));
    std::ifstream log(logPath);
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Stage Width: 864"), std::string::npos);
    fs::remove_all(out);
    fs::remove_all(game);
}

TEST(Startup, PlaytestHarnessNamesBadInputOptionsAndAGameThatCannotStart) {
    fs::path dir = fs::temp_directory_path() / ("vorrim-bad-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << "1 keydown 90\n2 jump 3\n";
    fs::path empty = emptyGameFolder();
    const std::string harness = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest ";
    struct Case {
        std::string args, message;
        int status;
    };
    const Case cases[] = {
        {"--input " + (dir / "input.txt").string(), (dir / "input.txt").string() + ":2: unknown event 'jump'",
         2},
        {"--input " + (dir / "none.txt").string(), (dir / "none.txt").string() + ": cannot read the file", 2},
        {"--frames 4x", "bad number for --frames", 2},
        {"--frame-ms 0", "frames must be >= 0 and frame-ms > 0", 2},
        {"--shot", "missing value after --shot", 2},
        {"--colour red", "unknown option --colour", 2},
        {"--data " + empty.string(), "start-up failed: Could not load assets/data/game.xml", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        int status = 0;
        std::string out = runAndCapture("timeout 60 " + harness + c.args + " 2>&1", status);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << out;
        EXPECT_NE(out.find("vorrim-playtest: " + c.message + "\n"), std::string::npos) << out;
    }
    fs::remove_all(dir);
    fs::remove_all(empty);
}

TEST(Startup, FatalErrorEndsTheProcessWithMinusOne) {
    // No video driver can open a window: start-up fails, the error is reported, exit code -1.
    std::string cmd =
        "SDL_VIDEODRIVER=nonexistent " + std::string(ZENTREL_BINARY_DIR) + "/game/vorrim 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
}

TEST(Startup, GameFolderWithoutDataEndsWithTheLoadersErrorAndMinusOne) {
    // The program in a folder whose asset list names no data files: the window opens, the
    // engine's first data load fails, and the loader's error is reported (exit -1), no crash.
    fs::path game = emptyGameFolder();
    fs::path exe = placeProgram(game);
    int status = 0;
    std::string out = runAndCapture(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 " + exe.string() + " 2>&1", status);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 255) << out;
    EXPECT_NE(out.find("Screen Width: 864"), std::string::npos) << out;
    EXPECT_NE(out.find("Error: Could not load assets/data/game.xml"), std::string::npos) << out;
    fs::remove_all(game);
}

// Started where there is no display at all, the game's window opens on SDL's offscreen driver and
// nothing shows: the program says so in one line and names the tool that plays it that way. A
// driver asked for by name is no news. (The empty game folder ends both runs at the first data
// load, after the window opened.)
TEST(Startup, WithoutAnyDisplayTheGameSaysItRunsUnseenAndNamesThePlaytest) {
    fs::path game = emptyGameFolder();
    fs::path exe = placeProgram(game);
    auto notices = [](const std::string& out) {
        size_t n = 0;
        for (size_t at = out.find("no display found"); at != std::string::npos;
             at = out.find("no display found", at + 1))
            ++n;
        return n;
    };
    int status = 0;
    std::string out = runAndCapture(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 " +
            exe.string() + " 2>&1",
        status);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    ASSERT_NE(out.find("Screen Width: 864"), std::string::npos) << "the window opened\n" << out;
    EXPECT_EQ(notices(out), 1u) << out;
    const size_t line = out.find("no display found");
    const std::string notice = out.substr(line, out.find('\n', line) - line);
    EXPECT_NE(notice.find("vorrim-playtest"), std::string::npos) << notice;
    EXPECT_NE(notice.find("offscreen"), std::string::npos) << notice;

    out = runAndCapture(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "timeout 60 " +
            exe.string() + " 2>&1",
        status);
    ASSERT_NE(out.find("Screen Width: 864"), std::string::npos) << out;
    EXPECT_EQ(notices(out), 0u) << out;
    fs::remove_all(game);
}

TEST(Startup, MissingDefaultSceneEndsWithAnErrorRatherThanAFrozenWindow) {
    fs::path game = fixtureGameFolder();
    // Neither the first scene (10) nor the default scene exists.
    std::ofstream(game / "assets/data/scenes.xml") << "<scenes><scene id=\"24\" name=\"1\"/></scenes>";
    fs::path exe = placeProgram(game);
    int status = 0;
    std::string out = runAndCapture(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 " + exe.string() + " 2>&1", status);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 255) << out;
    EXPECT_NE(out.find("Error: Could not load scene: 10"), std::string::npos) << out;
    fs::remove_all(game);
}
