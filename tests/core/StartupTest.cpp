#include <gtest/gtest.h>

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

}  // namespace

TEST(Startup, OpensTheGamesWindowAndFitsTheRootToIt) {
    fs::path before = fs::current_path();
    fs::path game = emptyGameFolder();
    platform::LogCapture log;
    AppOptions options;
    options.gameDir = game.string();
    ApplicationMain::main(options);

    platform::Stage* stage = ApplicationMain::stage();
    ASSERT_NE(stage, nullptr);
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

    EXPECT_TRUE(stage->runFrame());
    auto pixels = stage->readPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 864);
    EXPECT_EQ(pixels->height(), 480);
    EXPECT_EQ(pixels->getPixel32(432, 240) & 0xFFFFFF, 0u);  // black background

    ApplicationMain::shutdown();
    fs::current_path(before);
    fs::remove_all(game);
}

TEST(Startup, PlaytestHarnessWritesScreenshotsOfTheStage) {
    fs::path out = fs::temp_directory_path() / ("vorrim-shots-" + std::to_string(::getpid()));
    fs::path game = emptyGameFolder();
    fs::path logPath = out / "run.log";
    fs::create_directories(out);
    std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest --data " + game.string() +
                      " --frames 4 --shot 0 --shot 3 --out " + out.string() + " --log " + logPath.string() +
                      " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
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

TEST(Startup, FatalErrorEndsTheProcessWithMinusOne) {
    // No video driver can open a window: start-up fails, the error is reported, exit code -1.
    std::string cmd = "SDL_VIDEODRIVER=nonexistent " + std::string(ZENTREL_BINARY_DIR) + "/game/vorrim 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
}
