// A focus loss in level 1, played through the real program: the window's focus events come in
// through the stage, the game stops under a dimmed screen with "Paused" in its middle, and goes
// on at the next click; when the pause menu was open first, the focus back or a click takes the
// dimming away and leaves the game paused under the menu until the menu's own key closes it.
// What a player sees is read from the screenshots. In level 19, a menu closed by its key after
// the focus came back lets the game run on. In level 2, a pause over a held button leaves the
// possessed boulder steerable, and the level is won.

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "../PlaytestReport.h"
#include "../PlaytestRun.h"
#include "platform/BitmapData.h"

namespace {

namespace fs = std::filesystem;
using Picture = std::shared_ptr<platform::BitmapData>;

using playtest::REPLAYS;

struct Box {
    int left, top, right, bottom;
};
constexpr Box kWhole{0, 0, 864, 480};
constexpr Box kBand{0, 100, 864, 200};      // air and cave wall, above the text and the intruders
constexpr Box kMiddle{282, 200, 582, 280};  // where the centred "Paused" goes

int channel(uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

// Pixels of the box that differ between the pictures.
long differing(const platform::BitmapData& a, const platform::BitmapData& b, Box box) {
    long n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += (a.getPixel32(x, y) & 0xFFFFFF) != (b.getPixel32(x, y) & 0xFFFFFF);
    return n;
}

// Share of the box's pixels that are the `before` pixel at half its brightness (black at 0.5).
double dimmedShare(const platform::BitmapData& before, const platform::BitmapData& after, Box box) {
    long dim = 0, all = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x, ++all) {
            const uint32_t b = before.getPixel32(x, y), a = after.getPixel32(x, y);
            bool ok = true;
            for (int shift : {0, 8, 16})
                ok = ok && std::abs(channel(a, shift) - channel(b, shift) / 2.0) <= 1.5;
            dim += ok;
        }
    return all ? double(dim) / all : 0;
}

// Pixels of the box that are near white: the glyphs of the text, drawn at half opacity in the
// white ink over the dimmed scene, are lighter than anything dimmed.
long light(const platform::BitmapData& p, Box box) {
    long n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t c = p.getPixel32(x, y);
            n += channel(c, 0) >= 120 && channel(c, 8) >= 120 && channel(c, 16) >= 120;
        }
    return n;
}

class FocusLossPlaytest : public playtest::PlaytestRun {
protected:
    // Plays the replay on the built game from a played save, shooting the frames.
    void run(const fs::path& replay, int frames, std::initializer_list<int> shotFrames) {
        writeSave(playedSave({"unlocked"}));
        const playtest::Outcome r = playTracked(replay, frames, shots(shotFrames));
        ASSERT_EQ(r.status, 0) << r.errors;
        ASSERT_NE(r.log.find("Switching to scene 24"), std::string::npos) << "level 1 was entered";
    }
    Picture shot(int frame) {
        Picture p = PlaytestRun::shot(frame);
        EXPECT_TRUE(p) << "frame " << frame;
        if (p) {
            EXPECT_EQ(p->width(), 864);
            EXPECT_EQ(p->height(), 480);
        }
        return p;
    }
};

TEST_F(FocusLossPlaytest, TheGameStopsUnderADimmedPausedScreenAndGoesOnAtTheNextClick) {
    run(REPLAYS / "focus-loss.txt", 1629, {1169, 1269, 1369, 1519, 1619});
    const Picture before = shot(1169), paused = shot(1269), later = shot(1369), after = shot(1519),
                  after2 = shot(1619);
    ASSERT_TRUE(before && paused && later && after && after2);
    // Paused: nothing moves from one shot to the next, focus back or not.
    EXPECT_EQ(differing(*paused, *later, kWhole), 0);
    // Dimmed: the scene at half its brightness, away from the text.
    EXPECT_GT(dimmedShare(*before, *paused, kBand), 0.95);
    // "Paused" written in the middle of the screen, and nothing like it before.
    EXPECT_GT(light(*paused, kMiddle), 150);
    EXPECT_EQ(light(*before, kMiddle), 0);
    // The click: no dimming, no text, and the intruders walk again.
    EXPECT_LT(dimmedShare(*before, *after, kBand), 0.5);
    EXPECT_EQ(light(*after, kMiddle), 0);
    EXPECT_GT(differing(*after, *after2, kWhole), 0);
}

// The menu open, the window loses its focus: "Paused" dims the menu's screen while the focus is
// away. The focus back or a click takes only the dimming away (as recorded the focus comes back
// first; a click on the window that brings it back may also reach the game before its focus),
// and the game stays paused under the menu until the menu's own key closes it.
TEST_F(FocusLossPlaytest, WithThePauseMenuOpenTheFocusBackOrTheClickTakesOnlyTheDimmingAway) {
    for (const bool clickFirst : {false, true}) {
        SCOPED_TRACE(clickFirst ? "the click before the focus" : "the focus back, then the click");
        TearDown();
        SetUp();
        std::string input = playtest::readText(REPLAYS / "focus-loss-menu.txt");
        if (clickFirst)
            input = playtest::edited(input,
                                     {{"1249 focusgained\n", ""},
                                      {"1320 mouseup 800 60\n", "1320 mouseup 800 60\n1321 focusgained\n"}});
        std::ofstream(dir / "focus-loss-menu.txt") << input;
        run(dir / "focus-loss-menu.txt", 1729, {1219, 1244, 1269, 1369, 1469, 1619, 1719});
        const Picture menu = shot(1219), away = shot(1244), back = shot(1269), clicked = shot(1369),
                      still = shot(1469), closed = shot(1619), closed2 = shot(1719);
        ASSERT_TRUE(menu && away && back && clicked && still && closed && closed2);
        // The focus loss dims the menu's screen and writes "Paused" over it.
        EXPECT_GT(dimmedShare(*menu, *away, kBand), 0.95);
        EXPECT_GT(light(*away, kMiddle), 150);
        if (clickFirst) {
            EXPECT_EQ(differing(*away, *back, kWhole), 0) << "dimmed until the click";
        } else {
            EXPECT_EQ(differing(*menu, *back, kWhole), 0) << "the focus back: the menu, undimmed";
        }
        // After the click: the menu's screen as it was, still paused.
        EXPECT_EQ(differing(*menu, *clicked, kWhole), 0) << "the menu, undimmed, nothing moved";
        EXPECT_EQ(differing(*clicked, *still, kWhole), 0) << "still paused";
        // The menu's own key ends its pause: the level runs again.
        EXPECT_GT(differing(*menu, *closed, kWhole), 0);
        EXPECT_GT(differing(*closed, *closed2, kWhole), 0);
    }
}

// Level 19 from a save with the levels before it solved: the pause menu opened, the window left and
// come back to, the menu closed by its key with no click. The player is back, so the game runs on
// at once: the walker stands still under the menu and walks on from its close.
TEST_F(FocusLossPlaytest, TheMenuClosedByKeyAfterTheFocusCameBackLetsTheGameRunOn) {
    writeSaveBefore(19);
    const playtest::Outcome r =
        playTracked(REPLAYS / "level-19-menu-closed-by-key-after-focus-loss.txt", 1601,
                    "--report 1050 --report 1150 --report 1250 --report 1400 --report 1600");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(r.log.find("Switching to scene 54"), std::string::npos) << "level 19 was entered";
    std::map<int, double> walker;  // his x, by frame: the soldier whose beat lies right of the pillar
    for (const auto& [frame, report] : playtest::reportsOf(r.log))
        for (const playtest::Report::Actor& soldier : report.ofType(scripts::types::SOLDIER))
            if (soldier.x > 352) walker[frame] = soldier.x;
    ASSERT_EQ(walker.size(), 5u);
    EXPECT_EQ(walker[1050], walker[1150]) << "still under the menu";
    EXPECT_NE(walker[1150], walker[1250]) << "he walks on once the menu is closed";
    EXPECT_NE(walker[1250], walker[1400]);
    EXPECT_NE(walker[1400], walker[1600]);
}

// Level 2 won by its recorded input with a focus loss put in just after the Vorrim has possessed
// the boulder: the button held on the boulder (which holds it still), the menu opened, the window
// losing focus, the release made while it has none (or never reaching the game), the focus back,
// a click away from the menu's buttons and the menu's Resume. The boulder follows the pointer again
// and the level is won as it is without the pause: the boulder crushes the first archaeologist.
TEST_F(FocusLossPlaytest, AfterAPauseOverAHeldButtonTheBoulderStillFollowsThePointer) {
    constexpr int kPossessed = 1305, kShift = 300;
    const std::string held = "1321 mousedown 80 208\n1331 keydown 27\n1332 keyup 27\n1341 focuslost\n";
    const std::string back =
        "1361 focusgained\n1381 mousedown 600 60\n1383 mouseup 600 60\n"
        "1401 mousemove 188 116\n1406 mousedown 188 116\n1408 mouseup 188 116\n"
        "1521 mousemove 80 208\n";
    for (const std::string released : {"1351 mouseup 80 208\n", ""}) {
        SCOPED_TRACE(released.empty() ? "the release never reaches the game" : "released while unfocused");
        TearDown();
        SetUp();
        platform::ValueMap save = playedSave({"solved", "unlocked"});
        save.set("levels complete", 1);
        writeSave(save);
        std::ostringstream input;
        std::istringstream win(playtest::readText(REPLAYS / "level-02-win.txt"));
        for (std::string line; std::getline(win, line);) {
            if (line.empty() || line[0] == '#') continue;
            const int frame = std::stoi(line);
            if (frame <= kPossessed)
                input << line << "\n";
            else
                input << frame + kShift << line.substr(line.find(' ')) << "\n";
            if (frame == kPossessed) input << held << released << back;
        }
        const fs::path replay = dir / "level-02-paused.txt";
        std::ofstream(replay) << input.str();
        const playtest::Outcome r = playTracked(replay, 3369 + kShift);
        ASSERT_EQ(r.status, 0) << r.errors;
        ASSERT_NE(r.log.find("Switching to scene 22"), std::string::npos) << "level 2 was entered";
        const platform::ValueMap saved = readSave();
        EXPECT_EQ(statusOf(saved, 2), "solved");
        // Won as recorded: the boulder rolled off onto the first archaeologist. A boulder that no
        // longer follows stays on its ledge, and both run off scared.
        EXPECT_EQ(saved.get("crushed perm").asFloat(), 1);
        EXPECT_EQ(saved.get("devoured perm").asFloat(), 1);
    }
}

}  // namespace
