// Two levels played through the real program by inputs a player recorded where a body ended up
// in the ground or a boulder in the air (tests/fixtures/replays): the pictures they shoot show
// where the bodies are.

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "../PlaytestRun.h"

namespace {

using playtest::PlaytestRun;

using playtest::REPLAYS;

class GroundReplays : public PlaytestRun {
protected:
    // How many pixels of the rectangle differ between the two pictures.
    static int changed(const platform::BitmapData& a, const platform::BitmapData& b, int x0, int y0, int x1,
                       int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += a.getPixel(x, y) != b.getPixel(x, y);
        return n;
    }
    // The longest row of bright amethyst pixels in the picture: the glow band of a possessed long
    // boulder is 24 pixels long, longer than any other picture's.
    static int longestGlow(const platform::BitmapData& p) {
        int best = 0;
        for (int y = 0; y < p.height(); ++y) {
            int run = 0;
            for (int x = 0; x < p.width(); ++x) {
                const uint32_t c = p.getPixel(x, y);
                const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                run = b >= 0x70 && b > r + 16 && r > g ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }
};

// Level 4: the boulder dropped beside the archaeologist on the floor frightens him toward the pit
// and the raised block beyond it. The block, whose inside shot 1600 shows before he runs, looks
// the same at 2000, once the shake of his fall into the pit is over: he did not run over the pit
// into its rock.
TEST_F(GroundReplays, Level4TheFrightenedArchaeologistStaysOutOfTheRock) {
    writeSaveBefore(4);
    const playtest::Outcome r =
        playTracked(REPLAYS / "level-04-flee-through-pit.txt", 2010, shots({1600, 2000}));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(r.log.find("Switching to scene 2\n"), std::string::npos) << "the level's button opened it";
    const auto before = shot(1600), after = shot(2000);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(changed(*before, *after, 608, 290, 800, 352), 0) << "the raised block's inside, rows 9 and 10";
}

// Level 59, recorded at the default frame time: the long boulder driven off the high ledge's end
// with the pointer below it, then two releases over the ground under it (3855 and 3973). Shot 3500
// has the boulder still on the ledge, possessed; at 3900 and 4000 it no longer stands past the
// ledge's end: it fell onto the two archaeologists below. The first release comes while it lies on
// their heads, a cell above the floor with no ground beside or under it, and it keeps the Vorrim;
// the second, with the boulder down on the floor, lets the Vorrim out by the cell under it: at
// 4000 no possessed long boulder is drawn.
TEST_F(GroundReplays, Level59TheBoulderFallsPastTheEdgeAndTheReleaseBelowLeavesIt) {
    writeSaveBefore(59);
    std::ostringstream frameMs;
    frameMs.precision(17);
    frameMs << 1000.0 / 65;
    const playtest::Outcome r = playTracked(REPLAYS / "level-59-boulder-hover-exit.txt", 4010,
                                            shots({3500, 3900, 4000}) + " --frame-ms " + frameMs.str());
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(r.log.find("Switching to scene 97\n"), std::string::npos) << "the level's button opened it";
    const auto onLedge = shot(3500);
    ASSERT_TRUE(onLedge);
    ASSERT_EQ(longestGlow(*onLedge), 24) << "the possessed long boulder as it is drawn";
    for (int frame : {3900, 4000}) {
        SCOPED_TRACE(frame);
        const auto later = shot(frame);
        ASSERT_TRUE(later);
        EXPECT_EQ(changed(*onLedge, *later, 340, 90, 420, 130), 0) << "past the ledge's end, where it hung";
    }
    EXPECT_LT(longestGlow(*shot(4000)), 24) << "the boulder is left";
}

}  // namespace
