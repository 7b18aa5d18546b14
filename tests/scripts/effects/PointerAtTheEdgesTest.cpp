// The drawn pointer in a level, the hub and the pause menu: wherever the mouse went (an edge or a
// corner of the window, past it in a drag) and whenever it went there (in the scene, or resting
// there as the scene or the menu began), the arrow's point is where the mouse is, held to the
// screen, and comes back under the mouse when it moves on. Its box past the right or bottom edge
// is off the screen to the engine, which updates only what must be updated there.

#include <algorithm>
#include <string>

#include "../PlaytestReport.h"
#include "../PlaytestRun.h"
#include "../menus/MenuFixture.h"

namespace {

using scripts::types::CURSOR;

struct Place {
    const char* name;
    double x, y;  // the mouse, in the window's pixels
};

const Place PLACES[] = {
    {"the right edge", 863, 240},       {"the bottom edge", 432, 479},   {"the left edge", 0, 240},
    {"the top edge", 432, 0},           {"the top left corner", 0, 0},   {"the top right corner", 863, 0},
    {"the bottom left corner", 0, 479}, {"the bottom right corner", 863, 479},
    // A drag carries the mouse past the window's edges.
    {"past the bottom right corner", 950, 530}, {"past the top left corner", -40, -25},
};

// Where the mouse goes back to, well inside the screen and clear of the menu's buttons.
constexpr double BACK_X = 700, BACK_Y = 60;

enum class Where { Level, Hub, Menu };
const char* nameOf(Where w) {
    return w == Where::Level ? "in a level" : w == Where::Hub ? "in the hub" : "in the pause menu";
}

class PointerAtTheEdges : public menus::MenuFixture {
protected:
    // The arrow's point: the cursor's top-left corner.
    void expectPointAt(double x, double y) {
        zentrel::Actor* cursor = only(CURSOR);
        ASSERT_NE(cursor, nullptr) << "one cursor in play";
        EXPECT_EQ(cursor->getX(), std::clamp(x, 0.0, 863.0));
        EXPECT_EQ(cursor->getY(), std::clamp(y, 0.0, 479.0));
    }
    // The mouse moves there; the cursor has seen it two steps on.
    void mouseTo(double x, double y) {
        pointer(x, y);
        frames(2);
    }
    // The scene (and menu) of `where` begins with the mouse resting at (x, y).
    void beginWithTheMouseAt(Where where, double x, double y) {
        if (where == Where::Menu && menuOpen(menus::LEVEL1)) toggleMenu();
        mouseTo(x, y);
        if (where == Where::Menu) {
            toggleMenu();
            ASSERT_TRUE(menuOpen(menus::LEVEL1));
        } else {
            // From the other scene, so that this one starts afresh.
            go(where == Where::Hub ? menus::LEVEL1 : menus::HUB);
            mouseTo(x, y);
            go(where == Where::Hub ? menus::HUB : menus::LEVEL1);
        }
        frames(5);
    }
};

TEST_F(PointerAtTheEdges, ThePointerFollowsTheMouseBackFromEveryEdgeAndCorner) {
    enterWithStatus(menus::LEVEL1);
    for (Where where : {Where::Level, Where::Hub, Where::Menu}) {
        SCOPED_TRACE(nameOf(where));
        if (where == Where::Hub) go(menus::HUB);
        if (where == Where::Menu) {
            go(menus::LEVEL1);
            toggleMenu();
            ASSERT_TRUE(menuOpen(menus::LEVEL1));
        }
        for (const Place& p : PLACES) {
            SCOPED_TRACE(p.name);
            {
                SCOPED_TRACE("reached in the scene");
                mouseTo(p.x, p.y);
                frames(30);
                expectPointAt(p.x, p.y);
                mouseTo(BACK_X, BACK_Y);
                expectPointAt(BACK_X, BACK_Y);
            }
            {
                SCOPED_TRACE("resting there as it began");
                beginWithTheMouseAt(where, p.x, p.y);
                expectPointAt(p.x, p.y);
                mouseTo(BACK_X, BACK_Y);
                expectPointAt(BACK_X, BACK_Y);
            }
        }
    }
}

using playtest::Report;

// Level 1 won by its recorded input, with a detour of the mouse to the window's bottom right
// corner (tests/fixtures/replays): mid-level, or resting there as the level begins. Through the
// real program, the cursor's centre is 8 pixels right of and below the arrow's point.
struct CornerCase {
    const char* input;
    int inTheCorner;  // a frame the mouse is in the corner
    double cornerX, cornerY;
    int back;  // the frame the mouse leaves the corner, for a place it keeps 60 frames and more
    double backX, backY;
};

class PointerReplays : public playtest::PlaytestRun {};

TEST_F(PointerReplays, Level1ThePointerComesBackFromTheCorner) {
    const CornerCase cases[] = {
        {"level-01-pointer-to-the-corner.txt", 1350, 862, 465, 1400, 176, 368},
        {"level-01-pointer-in-the-corner-at-the-start.txt", 1050, 863, 479, 1093, 48, 368},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.input);
        writeSaveBefore(1);
        std::string reports = " --report " + std::to_string(c.inTheCorner);
        for (int f = c.back + 2; f < c.back + 60; f += 10) reports += " --report " + std::to_string(f);
        const playtest::Outcome r = playTracked(playtest::REPLAYS / c.input, 3369, reports);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto all = playtest::reportsOf(r.log);
        auto cursorAt = [&](int frame, double x, double y) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ASSERT_EQ(all.count(frame), 1u);
            const std::vector<Report::Actor> cursors = all.at(frame).ofType(CURSOR);
            ASSERT_EQ(cursors.size(), 1u);
            EXPECT_EQ(cursors.front().x, x + 8);
            EXPECT_EQ(cursors.front().y, y + 8);
        };
        cursorAt(c.inTheCorner, c.cornerX, c.cornerY);
        for (int f = c.back + 2; f < c.back + 60; f += 10) cursorAt(f, c.backX, c.backY);
        EXPECT_EQ(statusOf(readSave(), 1), "solved") << "the detour changes nothing of the level";
    }
}

}  // namespace
