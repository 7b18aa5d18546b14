// Full screen through the real program. A first start (an empty save folder) turns full screen on
// from the title scene; the title shot then must show the whole game scaled to fit the screen and
// centred between bars, point for point the title that a windowed start shows in the game's own
// window.

#include <algorithm>
#include <cmath>
#include <memory>

#include "../PlaytestRun.h"
#include "platform/BitmapData.h"

namespace {

using playtest::PlaytestRun;

constexpr int kGameWidth = 864, kGameHeight = 480;
constexpr int kShot = 299;

class FullScreenFit : public PlaytestRun {
protected:
    // The title as shot after kShot frames, into dir/folder.
    std::shared_ptr<platform::BitmapData> shootTitle(const std::string& folder) {
        const playtest::fs::path out = dir / folder;
        const playtest::Outcome r =
            play({}, kShot + 1, "--shot " + std::to_string(kShot) + " --out '" + out.string() + "'");
        EXPECT_EQ(r.status, 0) << r.errors;
        log = r.log;
        return platform::BitmapData::load((out / "frame-0299.png").string());
    }
    void emptySaveFolder() {
        playtest::fs::remove_all(dir / "save");
        playtest::fs::create_directories(dir / "save");
    }
    std::string log;
};

uint32_t rgb(const platform::BitmapData& image, int x, int y) {
    return image.getPixel32(x, y) & 0xFFFFFF;
}

// The rows [from, to) hold nothing but black.
bool blackRows(const platform::BitmapData& image, int from, int to) {
    for (int y = std::max(0, from); y < std::min(image.height(), to); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgb(image, x, y) != 0) return false;
    return true;
}

TEST_F(FullScreenFit, AFirstStartShowsTheWholeTitleScaledToFitAndCentredBetweenBars) {
    // The title in the game's own window: a player who keeps full screen off.
    writeSave(playedSave({}));
    const auto window = shootTitle("window");
    ASSERT_TRUE(window);
    ASSERT_EQ(window->width(), kGameWidth);
    ASSERT_EQ(window->height(), kGameHeight);

    emptySaveFolder();
    const auto full = shootTitle("full");
    ASSERT_TRUE(full);
    EXPECT_NE(log.find("Algorithm: Scale to Fit (Letterbox)"), std::string::npos) << log;
    // The offscreen driver's screen is wider than the game is tall in proportion (4:3 against
    // 9:5), so the game fills the width and leaves bars above and below.
    const int W = full->width(), H = full->height();
    ASSERT_GT(W, kGameWidth) << "the picture is the whole screen";
    ASSERT_GT(double(W) / H, 1.0);
    ASSERT_LT(double(W) / H, double(kGameWidth) / kGameHeight);
    const double scale = double(W) / kGameWidth;
    const double top = (H - kGameHeight * scale) / 2;
    const double bottom = top + kGameHeight * scale;

    EXPECT_TRUE(blackRows(*full, 0, static_cast<int>(std::floor(top)))) << "the bar above the game";
    EXPECT_TRUE(blackRows(*full, static_cast<int>(std::ceil(bottom)), H)) << "the bar below the game";
    // The game's first and last rows are on the screen, not in the bars or cut off.
    EXPECT_FALSE(blackRows(*full, static_cast<int>(std::ceil(top)), static_cast<int>(std::ceil(top)) + 1));
    EXPECT_FALSE(
        blackRows(*full, static_cast<int>(std::floor(bottom)) - 1, static_cast<int>(std::floor(bottom))));

    // Every row and column of the windowed title, at the centre of each of its pixels scaled onto
    // the screen, shows the same colour: the same picture, scaled, centred, not cut. A few pixels
    // may differ where something moves between the two runs.
    auto compare = [&](bool rows, int line) {
        int same = 0, count = rows ? kGameWidth : kGameHeight;
        for (int i = 0; i < count; ++i) {
            const int gx = rows ? i : line, gy = rows ? line : i;
            const int sx = static_cast<int>((gx + 0.5) * scale);
            const int sy = static_cast<int>(top + (gy + 0.5) * scale);
            same += rgb(*full, sx, sy) == rgb(*window, gx, gy);
        }
        return double(same) / count;
    };
    for (int row : {0, 1, 60, 120, 180, 240, 300, 360, 420, 478, 479}) {
        SCOPED_TRACE("game row " + std::to_string(row));
        EXPECT_GE(compare(true, row), 0.95);
    }
    for (int column : {0, 1, 100, 216, 432, 648, 760, 862, 863}) {
        SCOPED_TRACE("game column " + std::to_string(column));
        EXPECT_GE(compare(false, column), 0.95);
    }
}

}  // namespace
