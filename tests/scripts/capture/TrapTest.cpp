// The trap: harmless for its first 700 ms, armed until 2700 ms, then gone. A skin that touches it
// while it is armed is caught, by the skin's real body meeting the trap's.

#include <algorithm>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "actors/Actor.h"
#include "io/Data.h"
#include "models/Sprite.h"

namespace {

using gamerules::CaptureFixture;
using platform::Value;
using zentrel::Actor;

class Trap : public CaptureFixture {
protected:
    // The trap's corner; its sensing box spans x 402 to 430 and y 318 to 332.
    static constexpr double TRAP_X = 400, TRAP_Y = 300;
    // A skin centred here overlaps it.
    static constexpr double OVER_X = 416, OVER_Y = 325;
    // When an untouched trap is gone: 2000 ms after it arms, the step it arms in counting as the
    // first of them (a task made by a task's run is counted down in that same run).
    static constexpr int GONE = 2690;

    // A skin over the trap from `from` ms after the trap was made until it is caught or `to` ms
    // have passed, then taken away. Answers the time of the capture, or -1.
    int touch(int from, int to) {
        wait(from);
        Actor* skin = vorrimAt(OVER_X, OVER_Y);
        EXPECT_NE(skin, nullptr);
        for (int t = from + 10; t <= to; t += 10) {
            frame();
            if (isTrue(attr("captured"))) return t;
        }
        if (skin && skin->isAlive()) zentrel::Script::recycleActor(skin);
        return -1;
    }
};

TEST_F(Trap, ItCatchesTheSkinOnlyWhileArmed) {
    struct Case {
        const char* what;
        int from, to;  // ms after the trap was made
        int caughtAt;  // -1: not caught
    };
    const Case cases[] = {
        {"touched at 600 ms only", 600, 650, -1},       {"touching it when it arms", 650, 720, 700},
        {"touched at 700 ms", 700, 720, 710},           {"touched at 1500 ms", 1500, 1520, 1510},
        {"touched in its last step", 2670, 2690, 2680}, {"touched when it is gone", GONE, GONE + 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        watchCapture();
        Actor* trap = place(TRAP, TRAP_X, TRAP_Y);
        ASSERT_NE(trap, nullptr);
        EXPECT_EQ(field(trap, "_ready"), Value(false));
        const int caught = touch(c.from, c.to);
        EXPECT_EQ(caught, c.caughtAt);
        if (c.caughtAt < 0) {
            EXPECT_FALSE(isTrue(attr("captured")));
            EXPECT_EQ(attr("spawned"), Value(true));
            EXPECT_TRUE(live(MARKER).empty());
            EXPECT_EQ(requested("ACH_5"), 0);
            EXPECT_EQ(trap->isAlive(), c.from < GONE);
            continue;
        }
        EXPECT_EQ(field(trap, "_ready"), Value(true)) << "it stays armed";
        EXPECT_EQ(attr("spawned"), Value(false));
        EXPECT_EQ(live(MARKER).size(), 1u);
        std::vector<std::string> seen;
        for (const Event& e : events) {
            seen.push_back(e.what + std::string(" ") + std::to_string(e.type));
            EXPECT_EQ(e.captured, Value(false)) << e.what << " before \"captured\" is set";
            EXPECT_EQ(e.spawned, Value(true)) << e.what << " before \"spawned\" is cleared";
        }
        const std::vector<std::string> expected = {"marker placed 135", "removed 0", "removed 165",
                                                   "removed 165", "removed 16"};
        EXPECT_EQ(seen, expected);
        // Gone 500 ms after the capture, or when its armed time is over.
        const int goneAt = std::min(c.caughtAt + 500, GONE);
        wait(goneAt - 10 - c.caughtAt);
        EXPECT_TRUE(trap->isAlive()) << "at " << goneAt - 10 << " ms";
        frame();
        EXPECT_FALSE(trap->isAlive()) << "at " << goneAt << " ms";
    }
}

TEST_F(Trap, AnUntouchedTrapArmsAt700msAndIsGone2000msLater) {
    start();
    Actor* trap = place(TRAP, TRAP_X, TRAP_Y);
    ASSERT_NE(trap, nullptr);
    wait(690);
    EXPECT_EQ(field(trap, "_ready"), Value(false));
    frame();
    EXPECT_EQ(field(trap, "_ready"), Value(true));
    wait(GONE - 700 - 10);
    EXPECT_TRUE(trap->isAlive());
    frame();
    EXPECT_FALSE(trap->isAlive());
}

// Only the skin's type counts: a hidden skin walks over an armed trap unharmed.
TEST_F(Trap, AHiddenSkinIsNotCaught) {
    start();
    watchCapture();
    Actor* trap = place(TRAP, TRAP_X, TRAP_Y);
    wait(1000);
    Actor* hidden = skinAt(OVER_X, OVER_Y, HIDDEN_SKIN);
    ASSERT_NE(hidden, nullptr);
    wait(200);
    EXPECT_FALSE(isTrue(attr("captured")));
    EXPECT_TRUE(hidden->isAlive());
    EXPECT_TRUE(trap->isAlive());
    EXPECT_TRUE(events.empty());
}

// A trap whose type starts it out "red" never arms and is gone after 500 ms. The game's trap starts
// with its default look; the test gives the type "red" as its first animation.
TEST_F(Trap, ATrapThatStartsRedIsGoneAfterHalfASecondUnarmed) {
    start();
    auto* found = zentrel::Data::instance()->resources.find(TRAP + 1);
    auto* sprite = found && *found ? dynamic_cast<zentrel::Sprite*>(found->get()) : nullptr;
    ASSERT_NE(sprite, nullptr) << "the trap's sprite";
    int red = -1;
    for (const auto& [id, anim] : sprite->animations)
        if (anim && anim->animName == "red") red = id;
    ASSERT_GE(red, 0) << "the trap's sprite has a \"red\" animation";
    sprite->defaultAnimation = red;
    Actor* trap = place(TRAP, TRAP_X, TRAP_Y);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->getAnimation(), "red");
    EXPECT_EQ(touch(400, 490), -1) << "not armed";
    EXPECT_TRUE(trap->isAlive());
    EXPECT_EQ(field(trap, "_ready"), Value(false));
    frame();
    EXPECT_FALSE(trap->isAlive()) << "at 500 ms";
}

}  // namespace
