// The soldiers' shots: they leave from where they were fired and home on the skin's point step by
// step, fly straight on once the Vorrim is caught, burst on the ground or the skin, and are gone a
// second after they were fired at the latest. A shot that meets the skin captures the Vorrim; one
// that goes into the rock bursts at its face and hits only a skin that shows there.

#include <cmath>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "actors/Actor.h"

namespace {

using gamerules::CaptureFixture;
using platform::Value;
using zentrel::Actor;

// How the two shots differ.
struct ShotKind {
    const char* what;
    int type;
    bool roundsY;        // its y snapped to a whole pixel when fired
    double launchSpeed;  // its speed when fired; 0: at rest
    double steerSpeed;
    double aimAbove;  // how far above the skin's point it steers
};
const ShotKind kinds[] = {
    {"the first shot down", 167, false, 0, 100, 0},
    {"a volley shot", 139, true, 100, 150, 6},
};

class Shot : public CaptureFixture {
protected:
    // The shot flies at `speed` along (dx, dy) and faces that way.
    static void expectHeading(const Actor* s, double dx, double dy, double speed) {
        const double len = std::hypot(dx, dy);
        EXPECT_NEAR(s->getXVelocity(), speed * dx / len, 1e-3);
        EXPECT_NEAR(s->getYVelocity(), speed * dy / len, 1e-3);
        EXPECT_NEAR(std::cos(s->getAngle()), dx / len, 1e-5);
        EXPECT_NEAR(std::sin(s->getAngle()), dy / len, 1e-5);
    }
    static bool atRest(const Actor* s) { return s->getXVelocity() == 0 && s->getYVelocity() == 0; }

    // Fired with its top-left corner at (200, 100.4).
    Actor* fire(const ShotKind& k) { return place(k.type, 200, 100.4); }
    // A shot fired from the pool, which keeps a fractional place (a new actor starts on whole
    // pixels).
    Actor* fireReused(const ShotKind& k) {
        if (Actor* first = place(k.type, 0, 0)) zentrel::Script::recycleActor(first);
        return fire(k);
    }
    // Steps until the shot bursts; the steps it took, or -1 when it did not within its life.
    int untilBurst(Actor* s) {
        for (int i = 1; i <= 100; ++i) {
            frame();
            if (s->getAnimation() == "boom") return i;
        }
        return -1;
    }
};

TEST_F(Shot, ItHomesOnTheSkinPointEveryStep) {
    for (const ShotKind& k : kinds) {
        SCOPED_TRACE(k.what);
        again();
        start();
        skinPoint(600, 380);
        Actor* s = fireReused(k);
        ASSERT_NE(s, nullptr);
        // Its aim is measured from the centre it was fired at, (204, 104) on whole pixels,
        // whatever it does next.
        EXPECT_EQ(field(s, "_DistanceX"), Value(396.0));
        EXPECT_EQ(field(s, "_DistanceY"), Value(276.0));
        EXPECT_EQ(field(s, "_move"), Value(true));
        // Where it was fired, never on the skin: it is seen in flight before it catches.
        EXPECT_NEAR(s->getX(false), 200, 1e-3);
        EXPECT_NEAR(s->getY(false), k.roundsY ? 100 : 100.4, 1e-3) << "snapped to a whole pixel or not";
        if (k.launchSpeed > 0)
            expectHeading(s, 396, 276, k.launchSpeed);
        else
            EXPECT_TRUE(atRest(s));

        // The skin's point moves; the shot turns toward it in each step.
        const double targets[][2] = {{600, 380}, {100, 50}, {700, 120}, {300, 400}, {300, 400}};
        for (const auto& t : targets) {
            skinPoint(t[0], t[1]);
            frame();
            SCOPED_TRACE("toward (" + std::to_string(t[0]) + ", " + std::to_string(t[1]) + ")");
            expectHeading(s, t[0] - s->getXCenter(), t[1] - k.aimAbove - s->getYCenter(), k.steerSpeed);
        }
    }
}

// A missing skin point counts as the scene's origin; a missing "captured" as nobody caught.
TEST_F(Shot, WithoutASkinPointItHeadsForTheOrigin) {
    for (const ShotKind& k : kinds) {
        SCOPED_TRACE(k.what);
        again();
        start();
        setAttr("skin x", Value());
        setAttr("skin y", Value("high"));
        setAttr("captured", Value());
        Actor* s = place(k.type, 400, 300);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(field(s, "_DistanceX"), Value(-404.0));
        EXPECT_EQ(field(s, "_DistanceY"), Value(-304.0));
        frame();
        expectHeading(s, -s->getXCenter(), -k.aimAbove - s->getYCenter(), k.steerSpeed);
    }
}

TEST_F(Shot, OnceTheVorrimIsCaughtItFliesStraightOn) {
    struct Case {
        const char* what;
        Value captured;
        bool straight;
    };
    const Case cases[] = {
        {"caught", Value(true), true},
        {"not caught", Value(false), false},
        {"nobody says", Value(), false},
    };
    for (const ShotKind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.what) + ", " + c.what);
            again();
            start();
            skinPoint(600, 380);
            Actor* s = fire(k);
            ASSERT_NE(s, nullptr);
            frames(3);
            const double vx = s->getXVelocity(), vy = s->getYVelocity();
            setAttr("captured", c.captured);
            // The point swings to the other side; a caught Vorrim's shot doesn't follow.
            skinPoint(100, 50);
            for (int i = 0; i < 4; ++i) {
                frame();
                if (c.straight)
                    expectHeading(s, vx, vy, k.steerSpeed);
                else
                    expectHeading(s, 100 - s->getXCenter(), 50 - k.aimAbove - s->getYCenter(), k.steerSpeed);
            }
            EXPECT_EQ(field(s, "_move"), Value(true));
        }
}

// Every shot is gone 1000 ms after it was fired; one that bursts is gone 500 ms after the burst,
// or at those 1000 ms when they come first.
TEST_F(Shot, ItBurstsOnTheGroundAndLivesASecondAtMost) {
    struct Case {
        const char* what;
        bool ground;
        int turnDownAt;  // ms: when the skin's point drops below the ground; before that it hovers
    };
    const Case cases[] = {
        {"hits nothing", false, 0},
        {"hits the ground at once", true, 0},
        {"hits the ground late", true, 650},
    };
    for (const ShotKind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.what) + ", " + c.what);
            again();
            start();
            if (c.ground)
                for (int col = 0; col < 27; ++col) zentrel::Script::setTileAt(12, col, 1, "tile", 64, 0);
            // Above the ground (the row from y 384 to 416) the shot circles the point; in it, it
            // dives.
            const double below = 400, above = 250;
            skinPoint(404, c.turnDownAt > 0 ? above : below);
            Actor* s = place(k.type, 400, 300);
            ASSERT_NE(s, nullptr);
            wait(c.turnDownAt);
            skinPoint(404, below);
            const int burstStep = c.ground ? untilBurst(s) : -1;
            const int burstAt = c.turnDownAt + burstStep * 10;
            if (c.ground) {
                ASSERT_GT(burstStep, 0) << "it met the ground";
                EXPECT_TRUE(atRest(s));
                EXPECT_EQ(field(s, "_move"), Value(false));
            }
            const int goneAt = c.ground ? std::min(burstAt + 500, 1000) : 1000;
            // Up to just before its end, from where the test stands now.
            const int now = c.ground ? burstAt : c.turnDownAt;
            wait(goneAt - 10 - now);
            EXPECT_TRUE(s->isAlive()) << "at " << goneAt - 10 << " ms";
            if (c.ground) {
                EXPECT_EQ(s->getAnimation(), "boom");
                EXPECT_TRUE(atRest(s)) << "it stays where it burst";
            } else {
                EXPECT_NE(s->getAnimation(), "boom");
            }
            frame();
            EXPECT_FALSE(s->isAlive()) << "at " << goneAt << " ms";
            EXPECT_FALSE(isTrue(attr("captured")));
        }
}

// A shot that meets the skin captures the Vorrim: the skin's own answer (the capture marker, the
// Vorrim's actors taken away) comes before "captured" is set; the shot bursts there.
TEST_F(Shot, MeetingTheSkinCapturesTheVorrim) {
    for (const ShotKind& k : kinds)
        for (const bool hidden : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (hidden ? ", a hidden skin in its way" : ", the skin"));
            again();
            start();
            watchCapture();
            Actor* skin = hidden ? skinAt(400, 300, HIDDEN_SKIN) : vorrimAt(400, 300);
            ASSERT_NE(skin, nullptr);
            Actor* s = place(k.type, 396, 150);
            ASSERT_NE(s, nullptr);
            int steps = 0;
            while (!isTrue(attr("captured")) && steps < 40) {
                frame();
                ++steps;
            }
            if (hidden) {
                EXPECT_FALSE(isTrue(attr("captured")));
                EXPECT_TRUE(skin->isAlive());
                EXPECT_TRUE(events.empty());
                EXPECT_EQ(field(s, "_move"), Value(true)) << "it flies on";
                continue;
            }
            ASSERT_TRUE(isTrue(attr("captured"))) << "within 400 ms";
            std::vector<std::string> seen;
            for (const Event& e : events) {
                seen.push_back(e.what + std::string(" ") + std::to_string(e.type));
                EXPECT_EQ(e.captured, Value(false)) << e.what << " before \"captured\" is set";
            }
            const std::vector<std::string> expected = {"marker placed 135", "removed 0", "removed 165",
                                                       "removed 165", "removed 16"};
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(live(MARKER).size(), 1u);
            EXPECT_EQ(requested("ACH_5"), 1);
            EXPECT_EQ(attr("spawned"), Value(true)) << "a shot leaves \"spawned\" alone";
            EXPECT_EQ(s->getAnimation(), "boom");
            EXPECT_TRUE(atRest(s));
            EXPECT_EQ(field(s, "_move"), Value(false));
            wait(490);
            EXPECT_TRUE(s->isAlive());
            frame();
            EXPECT_FALSE(s->isAlive()) << "500 ms after the capture";
        }
}

// The ground's outlines are hollow, and the physics lets a fast shot through one: put inside the
// rock between two steps, as it is then, a shot bursts back at the rock's face. A skin that shows
// there is hit; one inside the rock is not. The rock here is tiles that have no body, as the
// inside of an outline has none.
TEST_F(Shot, ItBurstsAtTheRocksFaceAndHitsOnlyASkinThatShowsThere) {
    struct Case {
        const char* what;
        bool rock;     // a wall of rock from x 448 on
        double depth;  // how far beyond x 448 the skin's centre lies
        bool caught;
    };
    const Case cases[] = {
        {"a skin in the open", false, 24, true},
        {"a skin that shows at the face", true, 8, true},
        {"a skin inside the rock", true, 24, false},
    };
    constexpr double FACE = 448, Y = 260;
    constexpr int CAVERN = 63, OPEN = 5;  // the cavern's tileset and its "stalactite", with no body
    for (const ShotKind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.what) + ", " + c.what);
            again();
            start();
            if (c.rock)
                for (int row = 5; row <= 10; ++row)
                    for (int col = 14; col <= 16; ++col)
                        zentrel::Script::setTileAt(row, col, 1, "tile", CAVERN, OPEN);
            Actor* skin = vorrimAt(FACE + c.depth, Y);
            ASSERT_NE(skin, nullptr);
            Actor* s = place(k.type, 300, Y - 4);
            ASSERT_NE(s, nullptr);
            frame();
            ASSERT_EQ(field(s, "_move"), Value(true));
            // Through the outline in one step, onto the skin's centre.
            s->setX(skin->getXCenter() - s->getWidth() / 2);
            s->setY(skin->getYCenter() - s->getHeight() / 2);
            frames(2);
            EXPECT_EQ(s->getAnimation(), "boom");
            EXPECT_TRUE(atRest(s));
            EXPECT_EQ(isTrue(attr("captured")), c.caught);
            EXPECT_EQ(live(MARKER).size(), c.caught ? 1u : 0u);
            if (c.rock) {
                EXPECT_LT(s->getXCenter(), FACE) << "at the face, in the open";
                EXPECT_GT(s->getXCenter(), FACE - 2);
            }
        }
}

}  // namespace
