// The archaeologist's mind: his states and what moves him from one to the next, his frights at
// their exact thresholds, the crush at the end of a fall, and level data that leaves values out.

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "IntruderFixture.h"
#include "actors/Actor.h"

namespace {

using gamerules::IntruderFixture;
using zentrel::Actor;
using zentrel::Script;

class Archaeologist : public IntruderFixture {
protected:
    // An idle archaeologist at (x, y) facing `facing`, who runs at 15.
    Actor* archaeologist(double x = 400, double y = 200, const char* facing = "left") {
        Actor* a = place(ARCHAEOLOGIST, x, y);
        set(a, "_facing", facing);
        set(a, "_runspeed", 15.0);
        return a;
    }
    static void set(Actor* a, const char* name, platform::Value v) {
        setField(a, PATROL, name, std::move(v));
    }
    static platform::Value get(Actor* a, const char* name) { return field(a, PATROL, name); }
    static bool flag(Actor* a, const char* name) { return Script::asBoolean(get(a, name)); }
    static std::string text(Actor* a, const char* name) {
        const platform::Value v = get(a, name);
        return v.isString() ? v.asString() : "";
    }
    // The Vorrim's skin with its centre on (x, y), where it stays, and that point published as the
    // skin's, as the skin publishes it in every step.
    Actor* skinAt(double x, double y) {
        Actor* s = place(BODY, x - 16, y - 16);
        if (s) {
            s->setX(x - s->getWidth() / 2);
            s->setY(y - s->getHeight() / 2);
        }
        setAttr("skin x", x);
        setAttr("skin y", y);
        return s;
    }
    // Ground under the whole width of the screen, in the row of cells.
    static void ground(int row) {
        for (int col = 0; col < 27; ++col) Script::setTileAt(row, col, 1, "tile", 64, 0);
    }
};

// One step in each of his states, the first that holds winning: what the step does to his speed
// and animation, and whether he screams.
TEST_F(Archaeologist, StateTable) {
    struct Row {
        const char* state;
        std::function<void(Archaeologist&, Actor*)> enter;
        double velocity;        // his x velocity after the step
        const char* animation;  // none: as it was
        int screams;
    };
    const Row rows[] = {
        {"dead", [](Archaeologist&, Actor* a) { set(a, "_devoured", true); }, 0, nullptr, 0},
        {"falling", [](Archaeologist&, Actor* a) { set(a, "_falling", true); }, 0, nullptr, 0},
        {"dead wins over fleeing",
         [](Archaeologist&, Actor* a) {
             set(a, "_scared", true);
             set(a, "_devoured", true);
         },
         0, nullptr, 0},
        {"fleeing runs on the way he ran",
         [](Archaeologist&, Actor* a) {
             set(a, "_scared", true);
             a->setXVelocity(15);
         },
         15, nullptr, 1},
        {"fleeing a death on his right",
         [](Archaeologist&, Actor* a) {
             Script::setGameAttribute("death spot x", a->getXCenter() + 100);
             set(a, "_scared2", true);
         },
         -15, "scared left", 1},
        {"cowering screams once and stays",
         [](Archaeologist&, Actor* a) {
             Script::setGameAttribute("vorrimgravity", 2);
             Script::setGameAttribute("x rock", a->getXCenter() - 100);
             set(a, "_scared", true);
             set(a, "_shake", true);
             a->setXVelocity(3);  // a shove's: he has no speed of his own
         },
         0, nullptr, 1},
        {"patrolling past his right bound turns",
         [](Archaeologist&, Actor* a) {
             set(a, "_walking", true);
             set(a, "_leftani", "walk left");
             set(a, "_End", a->getXCenter() - 1);
         },
         -10, "walk left", 0},
        {"patrolling past his left bound turns",
         [](Archaeologist&, Actor* a) {
             set(a, "_walking", true);
             set(a, "_rightani", "walk right");
             set(a, "_Start", a->getXCenter() + 1);
         },
         10, "walk right", 0},
        {"idle, after a shove", [](Archaeologist&, Actor* a) { a->setXVelocity(3); }, 0, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        enterLevel(3);
        monsterAway();
        Actor* a = archaeologist();
        const std::string before = a->getAnimation();
        r.enter(*this, a);
        frame();
        EXPECT_DOUBLE_EQ(a->getXVelocity(), r.velocity);
        EXPECT_EQ(a->getAnimation(), r.animation ? r.animation : before);
        EXPECT_EQ(attr("scared"), platform::Value(r.screams));
        frame();
        EXPECT_EQ(attr("scared"), platform::Value(r.screams)) << "he screams once";
        again();
    }
}

// The skin frightens him when it is strictly closer than 50 pixels, in front of him, and above
// his top edge + 45; "skin x" equal to his centre counts as in front only when he faces left.
TEST_F(Archaeologist, SkinInFront) {
    struct Case {
        const char* facing;
        double dx, dy;  // from his centre; dy from his rounded top edge
        bool scared;
    };
    const Case cases[] = {
        {"left", -50, 16, false},  {"left", -49.9, 16, true}, {"right", 49.9, 16, true},
        {"right", 50, 16, false},  {"left", 30, 16, false},   {"right", -30, 16, false},
        {"left", 0, 16, true},     {"right", 0, 16, false},   {"left", -10, 45, false},
        {"left", -10, 44.9, true},
    };
    enterLevel(3);
    monsterAway();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "facing " << c.facing << ", skin at (" << c.dx << ", " << c.dy << ")");
        Actor* a = archaeologist(400, 200, c.facing);
        Actor* skin = skinAt(a->getXCenter() + c.dx, a->getY(true) + c.dy);
        frame();
        EXPECT_EQ(flag(a, "_scared"), c.scared);
        if (c.scared) {
            EXPECT_FALSE(flag(a, "_walking"));
        }
        Script::recycleActor(skin);
        setAttr("skin x", -1000);
        Script::recycleActor(a);
        frame();
    }
}

// The skin's point frightens only while the skin is out: once it has gone into a boulder, or the
// Vorrim was caught, "skin x" and "skin y" stay where it was, and an archaeologist who comes to
// that spot later sees nothing there.
TEST_F(Archaeologist, NoFrightByTheSpotTheSkinLeft) {
    struct Case {
        const char* what;
        int gravity;        // "vorrimgravity" once the skin is gone
        bool skinRecycled;  // taken away at once (a capture), not unspawned into a boulder
    };
    const Case cases[] = {
        {"the Vorrim went into a boulder", 2, false},
        {"the Vorrim was caught", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        enterLevel(3);
        monsterAway();
        Actor* skin = skinAt(380, 216);
        frame();
        ASSERT_EQ(attr("skin x"), platform::Value(380.0));
        if (c.skinRecycled) {
            Script::recycleActor(skin);
        } else {
            setAttr("vorrimgravity", 1);  // it unspawns and is gone 800 ms later
            wait(900);
            ASSERT_FALSE(skin->isAlive());
        }
        setAttr("vorrimgravity", c.gravity);
        frame();
        ASSERT_EQ(attr("skin x"), platform::Value(380.0)) << "the point stays where the skin was";
        // He comes to the spot: the point 20 pixels in front of him.
        Actor* a = archaeologist(392, 200, "left");
        wait(200);
        EXPECT_FALSE(flag(a, "_scared"));
        // A skin out there again frightens him.
        skinAt(380, 216);
        frame();
        EXPECT_TRUE(flag(a, "_scared"));
    }
}

// A fresh death within 120 on his floor frightens him (judged by the dead man's body: his feet a
// pixel lower stand on the same floor, a cell lower on another).
TEST_F(Archaeologist, DeathSpot) {
    struct Case {
        const char* what;
        double spotDx, spotDy;  // the death spot, from his centre x and rounded top edge
        bool scared2;
    };
    const Case cases[] = {
        {"death 119 away", 119, 0, true},
        {"death 120 away", -120, 0, false},
        {"death a pixel lower", 10, 1, true},
        {"death a cell lower", 10, 32, false},
    };
    enterLevel(3);
    ground(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = archaeologist(400, 7 * 32 - 32);
        set(a, "_walking", true);
        deathOf(ARCHAEOLOGIST, a->getXCenter() + c.spotDx, a->getY(true) + c.spotDy);
        frame();
        EXPECT_FALSE(flag(a, "_scared"));
        EXPECT_EQ(flag(a, "_scared2"), c.scared2);
        EXPECT_EQ(flag(a, "_walking"), !c.scared2);
        Script::recycleActor(a);
        frame();
    }
}

// Fleeing, he sweeps the soldiers: those within 230 x 100 are alerted, and one within 32 on his
// floor makes him cower (one as near a cell higher does not); a soldier the patrol reports dead is
// passed over.
TEST_F(Archaeologist, SoldierSweep) {
    enterLevel(3);
    ground(7);
    const double top = 7 * 32 - 32;  // standing on the ground
    Actor* a = archaeologist(400, top);
    set(a, "_scream", false);
    setAttr("death spot x", a->getXCenter() + 200);
    set(a, "_scared2", true);
    Actor* far = place(SOLDIER, 400 + 229, top - 50);
    Actor* tooFar = place(SOLDIER, 400, top + 100);
    frame();
    EXPECT_EQ(heardBy(far), std::vector<std::string>{"_customEvent_alert"});
    EXPECT_TRUE(heardBy(tooFar).empty());
    EXPECT_FALSE(flag(a, "_shake"));
    EXPECT_EQ(a->getAnimation(), "scared left");
    Actor* dead = place(SOLDIER, 400 - 20, top);
    setField(dead, "Back and Forth Horizontally soldier", "_devoured", true);
    frame();
    EXPECT_FALSE(flag(a, "_shake"));
    EXPECT_TRUE(heardBy(dead).empty());
    Actor* higher = place(SOLDIER, 400 - 31, top - 32);
    frame();
    EXPECT_FALSE(flag(a, "_shake")) << "a soldier on another floor";
    Script::recycleActor(higher);
    place(SOLDIER, 400 - 31, top);
    frame();
    EXPECT_TRUE(flag(a, "_shake"));
    EXPECT_EQ(a->getAnimation(), "shaken left");
    EXPECT_DOUBLE_EQ(a->getXVelocity(), 0);
}

// Frights sent by others: a landing boulder's "scaredl"/"scaredr" sends him running without
// making him "scared"; the sight probe's "scared" warns soldiers unless he is already shaken.
TEST_F(Archaeologist, FrightsSentByOthers) {
    enterLevel(3);
    Actor* a = archaeologist();
    set(a, "_walking", true);
    a->say(PATROL, "_customEvent_scaredl", {});
    EXPECT_DOUBLE_EQ(a->getXVelocity(), -15);
    EXPECT_EQ(a->getAnimation(), "scared left");
    EXPECT_FALSE(flag(a, "_scared"));
    EXPECT_FALSE(flag(a, "_walking"));
    a->say(PATROL, "_customEvent_scaredr", {});
    EXPECT_DOUBLE_EQ(a->getXVelocity(), 15);

    struct Case {
        const char* facing;
        double skinDx;
        bool warned;
    };
    for (const Case& c : {Case{"right", 20, false}, Case{"left", -20, true}}) {
        SCOPED_TRACE(c.facing);
        gamerules::heard().clear();
        Actor* b = archaeologist(200, 200, c.facing);
        Actor* s = place(SOLDIER, 300, 200);
        b->setAnimation("shaken left");
        setAttr("skin x", b->getXCenter() + c.skinDx);
        setAttr("skin y", b->getYCenter());
        setAttr("x rock", b->getXCenter() + c.skinDx);
        b->say(PATROL, "_customEvent_scared", {});
        EXPECT_TRUE(flag(b, "_scared"));
        EXPECT_EQ(b->getAnimation(), "shaken left");
        EXPECT_EQ(heardBy(s).size(), c.warned ? 1u : 0u);
        Script::recycleActor(b);
        Script::recycleActor(s);
    }
}

// With "released" set, a frightened archaeologist keeps his velocity but still alerts soldiers.
TEST_F(Archaeologist, ReleasedMonsterLeavesHimRunningAsHeWas) {
    enterLevel(3);
    Actor* a = archaeologist();
    Actor* s = place(SOLDIER, 500, 200);
    setAttr("released", true);
    setAttr("vorrimgravity", 2);
    setAttr("x rock", a->getXCenter() - 50);
    set(a, "_scared", true);
    a->setXVelocity(7);
    frame();
    EXPECT_DOUBLE_EQ(a->getXVelocity(), 7);
    EXPECT_FALSE(heardBy(s).empty());
}

// A fall that ends on the ground crushes him: one death each, "fast deaths" counts the crushes
// of the last second and drops to 0 one second after the first, and blood under his feet.
TEST_F(Archaeologist, CrushedByAFall) {
    enterLevel(5);
    Script::setGravity(0, 30);
    ground(12);
    Actor* one = place(ARCHAEOLOGIST, 200, 100, true);
    Actor* two = place(ARCHAEOLOGIST, 500, 100, true);
    int steps = 0;
    while (steps < 300 && !(flag(one, "_devoured") && flag(two, "_devoured"))) {
        frame();
        ++steps;
    }
    ASSERT_LT(steps, 300) << "both landed";
    EXPECT_EQ(attr("deaths"), platform::Value(3.0));
    EXPECT_TRUE(attr("deaths").isFloat());
    EXPECT_EQ(attr("fast deaths"), platform::Value(2));
    EXPECT_EQ(one->getAnimation(), "crushed right");
    EXPECT_TRUE(one->isAlive()) << "a crushed archaeologist stays";
    const auto decals = images("tile");
    ASSERT_EQ(decals.size(), 2u);
    EXPECT_DOUBLE_EQ(decals[0]->get_imgX(), std::trunc(one->getX(true)));
    EXPECT_DOUBLE_EQ(decals[0]->get_imgY(), std::trunc(one->getY(true) + 15));
    EXPECT_EQ(attr("death spot x"), platform::Value(two->getXCenter()));
    wait(1000);
    EXPECT_EQ(attr("fast deaths"), platform::Value(0));
    EXPECT_EQ(attr("deaths"), platform::Value(3.0));
}

// One rule for every walker, the soldier's too: he walks the way he faces at his speed, and with
// no speed he stands facing it, never striding on the spot. A patrol with no initial direction
// walks the way the level has him face.
TEST_F(Archaeologist, AWalkerWalksTheWayHeFacesAndWithoutASpeedStands) {
    struct Case {
        const char* facing;
        double speed;
        double velocity;
        const char* animation;
    };
    const Case cases[] = {
        {"left", 10, -10, "walk left"},
        {"right", 10, 10, "walk right"},
        {"left", 0, 0, "1"},
        {"right", 0, 0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " at " << c.speed);
        enterLevel(3);
        dropTypeData(ARCHAEOLOGIST, "14", "5");  // no Initial Direction
        gamerules::IntruderFixture::typeData(ARCHAEOLOGIST, "14", "13", "true");
        gamerules::IntruderFixture::typeData(ARCHAEOLOGIST, "14", "21", c.facing);
        gamerules::IntruderFixture::typeData(ARCHAEOLOGIST, "14", "2", c.speed);
        gamerules::IntruderFixture::typeData(ARCHAEOLOGIST, "14", "7", "walk right");
        gamerules::IntruderFixture::typeData(ARCHAEOLOGIST, "14", "8", "walk left");
        Actor* a = place(ARCHAEOLOGIST, 400, 200);
        EXPECT_EQ(a->getAnimation(), c.animation);
        wait(500);
        EXPECT_DOUBLE_EQ(a->getXVelocity(), c.velocity);
        EXPECT_EQ(a->getAnimation(), c.animation);
        EXPECT_TRUE(flag(a, "_walking"));
        again();
    }
}

// "facing" left out: he faces a random side, left or right as often, and idles in an animation
// of that side.
TEST_F(Archaeologist, RandomFacingAndIdle) {
    enterLevel(3);
    std::set<std::string> facings;
    for (int i = 0; i < 40; ++i) {
        Actor* a = place(ARCHAEOLOGIST, 20 * i, 200);
        const std::string facing = text(a, "_facing");
        facings.insert(facing);
        const std::string idle = a->getAnimation();
        SCOPED_TRACE(facing + " " + idle);
        EXPECT_EQ(text(a, "_number"), idle);
        if (facing == "left") {
            EXPECT_TRUE(idle >= "1" && idle <= "4");
        } else {
            EXPECT_EQ(facing, "right");
            EXPECT_TRUE(idle == "5" || idle == "6");
        }
    }
    EXPECT_EQ(facings, (std::set<std::string>{"left", "right"}));
}

// Level data without a usable value: the documented default and a log line naming the actor;
// the level goes on.
TEST_F(Archaeologist, BadLevelData) {
    struct Case {
        const char* attributeID;  // of "Back and Forth Horizontally"
        platform::Value value;    // none: left out
        const char* field;
        platform::Value expected;
        const char* logged;
    };
    const Case cases[] = {
        {"2", "fast", "_Speed", 10.0, "\"Speed\" is not a number"},
        {"10", "", "_runspeed", 0.0, "\"run speed\" is not a number"},
        {"3", "far", "_DistanceLeft", 100.0, "\"Distance Left\" is not a number"},
        {"21", platform::Value(), "_facing", platform::Value(), "no \"facing\" given"},
        {"21", "up", "_facing", platform::Value(), "\"facing\" is \"up\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        enterLevel(3);
        if (!c.value.isNull()) typeData(ARCHAEOLOGIST, "14", "21", "left");
        typeData(ARCHAEOLOGIST, "14", c.attributeID, c.value);
        if (c.value.isNull()) dropTypeData(ARCHAEOLOGIST, "14", c.attributeID);
        log.clear();
        Actor* a = place(ARCHAEOLOGIST, 400, 200);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("Archaeologist actor " + std::to_string(a->ID)));
        if (c.expected.isNull()) {
            const std::string facing = text(a, "_facing");
            EXPECT_TRUE(facing == "left" || facing == "right") << facing;
        } else {
            EXPECT_EQ(get(a, c.field), c.expected);
        }
        set(a, "_walking", true);
        set(a, "_scared2", true);
        setAttr("death spot x", 0);
        frames(20);
        EXPECT_TRUE(std::isfinite(a->getX(false))) << "he still moves by numbers";
        again();
    }
}

// Running into a free boulder on his left: a patrol turns (when it may), a frightened
// archaeologist cowers, and one sent running by a landing boulder keeps running into it. Whoever
// keeps pressing on pushes the boulder along; once it has rolled for 100 ms its "attach" reports
// it moving, and a moving boulder on his side crushes him.
TEST_F(Archaeologist, HitOnHisLeft) {
    struct Case {
        const char* what;
        std::function<void(Actor*)> start;
        const char* animation;  // just after the hit
        double velocity;        // sign of his x velocity just after the hit
        bool shake;
        bool crushed;  // he pushes the boulder on until it counts as moving
    };
    const Case cases[] = {
        {"patrol turns",
         [](Actor* a) {
             set(a, "_walking", true);
             set(a, "_rightani", "walk right");
             set(a, "_leftani", "walk left");
             a->setXVelocity(-10);
             a->setAnimation("walk left");
         },
         "walk right", 1, false, false},
        {"patrol that may not turn",
         [](Actor* a) {
             set(a, "_walking", true);
             set(a, "_ChangeDirectiononCollision", false);
             a->setXVelocity(-10);
             a->setAnimation("walk left");
         },
         "walk left", -1, false, true},
        // A boulder that gives way holds nobody: he runs on, pushing it.
        {"fleeing a death runs on",
         [](Actor* a) {
             Script::setGameAttribute("death spot x", a->getXCenter() + 100);
             set(a, "_scream", false);
             set(a, "_scared2", true);
         },
         "scared left", -1, false, true},
        {"sent running by a boulder", [](Actor* a) { a->say(PATROL, "_customEvent_scaredl", {}); },
         "scared left", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterLevel(3);
        monsterAway();
        Actor* boulder = place(29, 320, 200);
        Actor* a = archaeologist(356, 200);
        set(a, "_End", 1000.0);
        set(a, "_Start", 0.0);
        c.start(a);
        // The hit: the boulder starts to move.
        int steps = 0;
        for (; steps < 100 && boulder->getXVelocity() == 0; ++steps) frame();
        ASSERT_LT(steps, 100) << "he reaches the boulder";
        wait(50);
        ASSERT_FALSE(Script::asBoolean(boulder->getValue("attach", "_moving"))) << "not rolling 100 ms yet";
        EXPECT_EQ(a->getAnimation(), c.animation);
        EXPECT_EQ(flag(a, "_shake"), c.shake);
        if (c.velocity > 0) {
            EXPECT_GT(a->getXVelocity(), 0);
        } else {
            EXPECT_LE(a->getXVelocity(), 0);
        }
        wait(300);
        EXPECT_EQ(Script::asBoolean(a->getValue("devoured", "_devoured")), c.crushed);
        EXPECT_EQ(attr("crushed"), platform::Value(c.crushed ? 1 : 0));
        EXPECT_EQ(a->getAnimation(), c.crushed ? "crushed right" : c.animation);
        again();
    }
}

}  // namespace
