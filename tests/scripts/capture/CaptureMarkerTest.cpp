// The capture marker: "ACH_5" at once, and the level starts again 1100 ms later behind a fade out
// and a fade in of a second each. A second marker's reload during the first one's fade is dropped.

#include <algorithm>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "actors/Actor.h"
#include "core/Transition.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"

namespace {

using gamerules::CaptureFixture;

class CaptureMarker : public CaptureFixture {
protected:
    long switches() const {
        const auto lines = log.texts();
        return std::count(lines.begin(), lines.end(),
                          "Switching to scene " + std::to_string(gamerules::kPlainScene));
    }
};

TEST_F(CaptureMarker, ItEarnsAch5AndRestartsTheLevel) {
    struct Case {
        const char* what;
        std::vector<int> placedAt;  // ms
    };
    const Case cases[] = {
        {"one capture", {0}},
        {"two captures close together", {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        int now = 0;
        for (int at : c.placedAt) {
            wait(at - now);
            now = at;
            const long before = requested("ACH_5");
            ASSERT_NE(place(MARKER, 100 + at, 100), nullptr);
            EXPECT_EQ(requested("ACH_5"), before + 1) << "at once";
        }
        wait(1090 - now);
        EXPECT_EQ(switches(), 0);
        EXPECT_FALSE(engine->isTransitioning());
        frame();
        EXPECT_EQ(switches(), 1) << "1100 ms after the first marker";
        ASSERT_TRUE(engine->isTransitioning());
        auto* out = dynamic_cast<zentrel::FadeOutTransition*>(engine->leave.get());
        auto* in = dynamic_cast<zentrel::FadeInTransition*>(engine->enter.get());
        ASSERT_NE(out, nullptr) << "it fades out";
        ASSERT_NE(in, nullptr) << "and in";
        EXPECT_EQ(out->getDuration(), 1.0);
        EXPECT_EQ(in->getDuration(), 1.0);
        wait(500);
        EXPECT_EQ(switches(), 1) << "a second request while the fade runs is dropped";
        EXPECT_EQ(live(MARKER).size(), c.placedAt.size()) << "the old level shows until faded out";
        wait(600);
        EXPECT_EQ(engine->scene->ID, gamerules::kPlainScene);
        EXPECT_TRUE(live(MARKER).empty()) << "the level started again";
        EXPECT_EQ(requested("ACH_5"), static_cast<long>(c.placedAt.size()));
    }
}

// Two catches in one step are one capture, however they come: the front body and the one trailing
// it caught together (as a teleporter's arrival brings two), or one body by two catchers. One marker,
// one request of "ACH_5", one reload; a setter counts itself dealt with once; every body is gone.
TEST_F(CaptureMarker, TwoCatchesInOneStepAreOneCapture) {
    struct Case {
        const char* what;
        std::vector<double> traps;  // the corners' x of armed traps, all at y 300
        bool setter;                // the trap setter stands on the front body
        int shot;                   // the type of a shot fired between the bodies; 0: none
        double secondX;             // the trailing body's centre x; 0: no second body
        double deathsAfter;
    };
    constexpr double X = 416, Y = 325;  // the front body's centre, over a trap with its corner at (400, 300)
    const Case cases[] = {
        {"two bodies in one trap", {400}, false, 0, X + 6, 3},
        {"two bodies, a trap each", {400, 496}, false, 0, X + 96, 3},
        {"one body in two traps", {400, 404}, false, 0, 0, 3},
        {"two bodies met by a shot", {}, false, SHOT, X + 4, 3},
        {"two bodies on the setter", {}, true, 0, X + 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        setAttr("vorrimgravity", 0);
        for (double x : c.traps) ASSERT_NE(place(TRAP, x, 300), nullptr);
        wait(700);  // armed
        if (c.setter) {
            ASSERT_NE(place(SETTER, X - 8, Y - 16), nullptr);
            ASSERT_NE(place(ARCHAEOLOGIST, 700, 100), nullptr) << "he is not the last intruder";
        }
        const long before = requested("ACH_5");
        ASSERT_NE(bodyAt(X, Y), nullptr);
        if (c.secondX > 0) {
            ASSERT_NE(bodyAt(c.secondX, Y), nullptr);
        }
        if (c.shot) {
            // The shot's centre between the two bodies' centres.
            ASSERT_NE(place(c.shot, X - 2, Y - 4), nullptr);
        }
        frame();
        ASSERT_TRUE(isTrue(attr("captured")));
        EXPECT_EQ(live(MARKER).size(), 1u);
        EXPECT_EQ(requested("ACH_5") - before, 1);
        EXPECT_TRUE(live(SKIN).empty()) << "every body of the Vorrim is gone";
        EXPECT_EQ(deaths(), c.deathsAfter);
        wait(500);
        EXPECT_EQ(live(MARKER).size(), 1u) << "no later catch either";
        wait(600);
        EXPECT_EQ(switches(), 1) << "one reload";
        EXPECT_EQ(requested("ACH_5") - before, 1);
    }
}

}  // namespace
