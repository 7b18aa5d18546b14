// The pause menus played through the real program from a played save: opened and closed with
// "the menu" in level 1 and in the hub, each button's picture showing its word, and what the
// buttons leave behind: the game saved by "save and quit" (options and the level's own keys) and
// the program ended, the game music looping on its channel, the window made full screen.

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "../PlaytestRun.h"
#include "platform/BitmapData.h"

namespace {

using playtest::fs::path;

using playtest::REPLAYS;

// The ink pixels of a word in the game's letters (tools/content/src/font.txt), one glyph pixel a
// 2 x 2 block as the buttons draw them.
size_t inkOf(const std::string& word) {
    static const std::map<char, size_t> glyphs = [] {
        std::map<char, size_t> out;
        std::ifstream in(path(ZENTREL_SOURCE_DIR) / "tools/content/src/font.txt");
        for (std::string line; std::getline(in, line);) {
            std::istringstream l(line);
            std::string kind, name, rows;
            l >> kind >> name;
            if (kind != "glyph") continue;
            size_t n = 0;
            while (l >> rows) n += static_cast<size_t>(std::count(rows.begin(), rows.end(), '#'));
            out[name == "space" ? ' ' : name[0]] = n;
        }
        return out;
    }();
    size_t n = 0;
    for (char c : word) n += glyphs.at(c);
    return n * 4;
}

// The white pixels of the button whose top-left corner is (x, y): its word, idle.
size_t whiteIn(const platform::BitmapData& shot, int x, int y) {
    size_t n = 0;
    for (int py = y; py < y + 32; ++py)
        for (int px = x; px < x + 176; ++px) n += (shot.getPixel32(px, py) & 0xFFFFFF) == 0xFFFFFF;
    return n;
}

struct Label {
    const char* word;
    int x, y;
};

class MenuPlaytest : public playtest::PlaytestRun {
protected:
    // Every button of the menu shows its word, and once closed its place shows what it showed
    // before the menu opened (the hub's level numbers lie under some of the buttons).
    void expectMenu(int beforeFrame, int openFrame, int closedFrame, const std::vector<Label>& labels) {
        auto before = shot(beforeFrame), open = shot(openFrame), closed = shot(closedFrame);
        ASSERT_TRUE(before && open && closed);
        for (const Label& l : labels) {
            EXPECT_EQ(whiteIn(*open, l.x, l.y), inkOf(l.word)) << l.word << ": its word, whole";
            EXPECT_EQ(whiteIn(*closed, l.x, l.y), whiteIn(*before, l.x, l.y))
                << l.word << ": gone with the menu";
        }
    }
    static size_t count(const std::string& log, const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
};

const std::vector<Label> LEVEL_LABELS = {{"Resume", 100, 100},        {"Back to Hub", 100, 140},
                                         {"Save and Quit", 100, 180}, {"Full Screen", 100, 220},
                                         {"Music", 100, 280},         {"Sound", 100, 320}};
const std::vector<Label> HUB_LABELS = {{"Resume", 100, 100},
                                       {"Save and Quit", 100, 140},
                                       {"Full Screen", 100, 180},
                                       {"Music", 100, 230},
                                       {"Sound", 100, 270}};

TEST_F(MenuPlaytest, InALevelTheMenuOpensClosesResumesAndSaveAndQuitKeepsTheOptionsAndTheLevel) {
    writeSave(playedSave({"unlocked"}));
    const playtest::Outcome r =
        playTracked(REPLAYS / "menu-level.txt", 1369, shots({1165, 1184, 1204, 1249, 1359}));
    ASSERT_EQ(r.status, 0) << r.errors;
    expectMenu(1165, 1184, 1204, LEVEL_LABELS);
    auto resumed = shot(1249);
    ASSERT_TRUE(resumed);
    EXPECT_LT(whiteIn(*resumed, 100, 100), inkOf("Resume") / 4) << "the resume button closed the menu";
    EXPECT_FALSE(playtest::fs::exists(dir / "shots/frame-1359.png")) << "the program ended at save and quit";

    // The music button started the game music looping on the music channel, once.
    const size_t level = r.log.find("Switching to scene 24");
    ASSERT_NE(level, std::string::npos) << r.log;
    EXPECT_EQ(count(r.log.substr(level), "Channel 22 loops sound 175"), 1u) << r.log;
    EXPECT_LT(r.log.find("Channel 22 loops sound 175", level), r.log.find("Saved Game: mySave", level));

    const platform::ValueMap save = readSave();
    EXPECT_EQ(save.get("music"), platform::Value(true));
    EXPECT_EQ(save.get("sound on"), platform::Value(true));
    EXPECT_EQ(save.get("fullscreen"), platform::Value(false));
    EXPECT_EQ(statusOf(save, 1), "unlocked") << "the level is neither won nor lost";
    EXPECT_EQ(save.get("deaths"), platform::Value(2.0)) << "level 1's count of the moment";
    EXPECT_EQ(save.get("player set"), platform::Value(0)) << "the Vorrim was not placed";
}

// Level 8, the Vorrim in the high ledge's boulder: Escape, then a click on Resume, which lies over
// the ledge's ground. The menu's click is not the level's: the Vorrim stays in its boulder, and no
// body of it shows in the ground under the button. Without the menu the same click lets it out
// there, which shows what the picture would hold.
TEST_F(MenuPlaytest, InLevel8AClickOnResumeOverTheGroundLeavesTheVorrimInItsBoulder) {
    // The Vorrim's light violet where it shows in the ground round the button's click (170, 112).
    const auto vorrimOut = [](const platform::BitmapData& p) {
        size_t n = 0;
        for (int y = 85; y < 140; ++y)
            for (int x = 135; x < 205; ++x) {
                const uint32_t c = p.getPixel(x, y);
                const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                n += b >= 0xC0 && r >= 0x80 && g + 0x30 < b;
            }
        return n;
    };
    const std::string withMenu = playtest::readText(REPLAYS / "level-08-resume-over-ground.txt");
    std::string withoutMenu;
    for (size_t at = 0, end; at < withMenu.size(); at = end + 1) {
        end = withMenu.find('\n', at);
        const std::string line = withMenu.substr(at, end - at);
        if (line.find(" keydown 27") == std::string::npos && line.find(" keyup 27") == std::string::npos)
            withoutMenu += line + "\n";
    }
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "Resume over the ground" : "the same click without the menu");
        TearDown();
        SetUp();
        writeSaveBefore(8);
        const playtest::fs::path input = dir / "input.txt";
        std::ofstream(input) << (menu ? withMenu : withoutMenu);
        const playtest::Outcome r = playTracked(input, 1430, shots({1420}));
        ASSERT_EQ(r.status, 0) << r.errors;
        ASSERT_EQ(count(r.log, "Switching to scene 28"), 1u) << "the level's button opened it";
        const auto after = shot(1420);
        ASSERT_TRUE(after);
        if (menu)
            EXPECT_EQ(vorrimOut(*after), 0u) << "the Vorrim stayed in its boulder";
        else
            EXPECT_GT(vorrimOut(*after), 100u) << "the click let the Vorrim out into the ground";
    }
}

TEST_F(MenuPlaytest, InTheHubTheMenuOpensClosesAndTheFullScreenButtonFillsTheScreenAndIsSaved) {
    writeSave(playedSave({"unlocked"}));
    const playtest::Outcome r = play(REPLAYS / "menu-hub.txt", 1069, shots({965, 984, 1004, 1044}));
    ASSERT_EQ(r.status, 0) << r.errors;
    expectMenu(965, 984, 1004, HUB_LABELS);
    auto windowed = shot(1004), full = shot(1044);
    ASSERT_TRUE(windowed && full);
    EXPECT_EQ(windowed->width(), 864);
    ASSERT_GT(full->width(), 864) << "the picture is the whole screen";
    EXPECT_NE(r.log.find("Algorithm: Scale to Fit (Letterbox)"), std::string::npos) << r.log;

    // Once more, and "save and quit" where the full screen shows it: the game drawn scaled to
    // fit and centred.
    const double scale = std::min(full->width() / 864.0, full->height() / 480.0);
    const double left = (full->width() - 864 * scale) / 2, top = (full->height() - 480 * scale) / 2;
    std::ostringstream more;
    more << playtest::readText(REPLAYS / "menu-hub.txt");
    const double x = left + 140 * scale, y = top + 156 * scale;
    more << "1049 mousemove " << x << " " << y << "\n1051 mousedown " << x << " " << y << "\n1053 mouseup "
         << x << " " << y << "\n";
    const path input = dir / "menu-hub-quit.txt";
    std::ofstream(input) << more.str();
    const playtest::Outcome quit = play(input, 1169, shots({1159}));
    ASSERT_EQ(quit.status, 0) << quit.errors;
    EXPECT_FALSE(playtest::fs::exists(dir / "shots/frame-1159.png")) << "the program ended at save and quit";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(save.get("fullscreen"), platform::Value(true));
    EXPECT_EQ(save.get("music"), platform::Value(false));
    EXPECT_EQ(statusOf(save, 1), "unlocked");
}

// Inside the fade-in that starts level 1 again after R: the menu opened there pauses the level at
// once (a click on the ground through it spawns no Vorrim, as the game saved by "save and quit"
// shows), and its Back to Hub, pressed there, reaches the hub once the fade-in is over, the level's
// progress untouched.
TEST_F(MenuPlaytest, InsideAFadeInTheMenuPausesTheLevelAndBackToHubReachesTheHub) {
    writeSave(playedSave({"unlocked"}));
    const std::string replay = playtest::readText(REPLAYS / "menu-fade-in-back-to-hub.txt");
    const path quit = dir / "menu-fade-in-quit.txt";
    std::ofstream(quit) << replay.substr(0, replay.find("1320 mousemove"))
                        << "1320 mousemove 600 400\n1321 mousedown 600 400\n1323 mouseup 600 400\n"
                           "1340 mousemove 188 196\n1341 mousedown 188 196\n1343 mouseup 188 196\n";
    const playtest::Outcome paused = playTracked(quit, 1500, shots({1335, 1499}));
    ASSERT_EQ(paused.status, 0) << paused.errors;
    EXPECT_TRUE(playtest::fs::exists(shotFile(1335)));
    EXPECT_FALSE(playtest::fs::exists(shotFile(1499))) << "the program ended at save and quit";
    EXPECT_EQ(readSave().get("player set"), platform::Value(0)) << "no Vorrim spawned under the menu";

    writeSave(playedSave({"unlocked"}));
    const playtest::Outcome back = playTracked(REPLAYS / "menu-fade-in-back-to-hub.txt", 1800);
    ASSERT_EQ(back.status, 0) << back.errors;
    ASSERT_EQ(count(back.log, "Switching to scene 24"), 2u) << back.log;
    EXPECT_NE(back.log.find("Switching to scene 53", back.log.rfind("Switching to scene 24")),
              std::string::npos)
        << back.log;
    EXPECT_EQ(statusOf(readSave(), 1), "unlocked");
}

}  // namespace
