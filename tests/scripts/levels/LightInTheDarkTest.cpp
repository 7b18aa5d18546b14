// The darkness after a spawn and at the last kill, as the real program draws it on the game's data:
// the level goes black but for a light some three cells across round the pointer, where the Vorrim
// rises, and round the dying man at the last kill, so that both are seen. The frames are read back
// from the pictures the playtest program shoots. The screen shakes meanwhile, the darkness and
// what it shows alike, by up to 20 pixels: the light is looked for within its clear middle, the
// dark more than a light's width away.

#include <optional>
#include <string>
#include <vector>

#include "../PlaytestRun.h"

namespace {

using playtest::fs::path;

using playtest::FIXTURES;
constexpr int CELL = 32;

class LightInTheDark : public playtest::TestLevelRun {
protected:
    // How many pixels of the square of `half` pixels each way round (x, y) are pure black: what the
    // darkness leaves, since even the scene's darkest colour, dimmed, is not.
    static int blackAround(const platform::BitmapData& p, int x, int y, int half) {
        int n = 0;
        for (int py = y - half; py <= y + half; ++py)
            for (int px = x - half; px <= x + half; ++px) n += p.getPixel(px, py) == 0;
        return n;
    }
    // The frame shows the scene round (x, y) and is black three cells to each side of it that
    // lies on the screen.
    static void expectLitOnlyAround(const platform::BitmapData& p, int x, int y) {
        EXPECT_LE(blackAround(p, x, y, 8), 17 * 17 / 10) << "the point lies in the dark";
        const int away = 3 * CELL;
        const int sides[][2] = {{away, 0}, {-away, 0}, {0, away}, {0, -away}};
        for (const auto& side : sides) {
            const int ax = x + side[0], ay = y + side[1];
            if (ax < 4 || ay < 4 || ax >= p.width() - 4 || ay >= p.height() - 4) continue;
            EXPECT_EQ(blackAround(p, ax, ay, 4), 9 * 9) << "lit at (" << ax << ", " << ay << ")";
        }
    }
};

// Level 2 from its recorded winning input: the spawn's click at (48, 272) leaves the mouse at frame
// 1113, and the darkness stays for 300 ms.
TEST_F(LightInTheDark, OnLevel2TheVorrimRisesInTheLightRoundThePointer) {
    writeSaveBefore(2);
    const playtest::Outcome r = playTracked(FIXTURES / "replays/level-02-win.txt", 1150, shots({1120, 1140}));
    ASSERT_EQ(r.status, 0) << r.errors;
    for (int frame : {1120, 1140}) {
        SCOPED_TRACE(frame);
        const auto picture = shot(frame);
        ASSERT_TRUE(picture);
        expectLitOnlyAround(*picture, 48, 272);
    }
}

// A level of one archaeologist, who stands still on the floor of cell (20, 10): the Vorrim rises
// at (400, 400), far to his left, and is sent under him. The spawn's darkness has its light round
// the pointer; the last kill's, the whole time it is shown, round him.
TEST_F(LightInTheDark, TheLastKillIsSeenInTheLightRoundTheDyingMan) {
    playOn("last-kill-level.txt");
    std::vector<int> frames{1120, 1140};
    for (int f = 1300; f <= 1900; f += 10) frames.push_back(f);
    std::string shooting = "--out '" + (dir / "shots").string() + "'";
    for (int f : frames) shooting += " --shot " + std::to_string(f);
    const playtest::Outcome r = playTracked(FIXTURES / "replays/last-kill.txt", 2200, shooting);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectSolved();

    for (int frame : {1120, 1140}) {
        SCOPED_TRACE(frame);
        const auto picture = shot(frame);
        ASSERT_TRUE(picture);
        expectLitOnlyAround(*picture, 400, 400);
    }

    // He stands centred in his cell, on its floor; the darkness comes with his death and stays
    // 750 ms. Its first frame is the first that is black far from him.
    const int manX = 20 * CELL + CELL / 2, manY = 10 * CELL + CELL / 2;
    std::optional<int> first;
    for (int f = 1300; f <= 1900 && !first; f += 10) {
        const auto picture = shot(f);
        ASSERT_TRUE(picture) << f;
        if (blackAround(*picture, 200, 200, 4) == 9 * 9) first = f;
    }
    ASSERT_TRUE(first) << "no darkness came";
    for (int f = *first; f <= *first + 60; f += 10) {
        SCOPED_TRACE(f);
        expectLitOnlyAround(*shot(f), manX, manY);
    }
}

}  // namespace
