// The soldier's mind: his volleys and his last shot down, their timelines and thresholds; the
// turn when warned; the death spot that draws him (what frightens him is in the frights' tests);
// the crush at the end of a fall; his idle poses and his patrol; and level data that leaves values out.

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "actors/Actor.h"
#include "behavior/EasyMath.h"
#include "core/Engine.h"

namespace {

using gamerules::SoldierFixture;
using zentrel::Actor;
using zentrel::Script;

class Soldier : public SoldierFixture {
protected:
    // The shot `i` lies at (dx, dy) from where the soldier's corner was when it appeared.
    void expectShot(size_t i, int type, double dx, double dy) {
        ASSERT_LT(i, shots.size());
        EXPECT_EQ(shots[i].type, type) << "shot " << i;
        EXPECT_DOUBLE_EQ(shots[i].x, shots[i].fromX + dx) << "shot " << i;
        EXPECT_DOUBLE_EQ(shots[i].y, shots[i].fromY + dy) << "shot " << i;
    }
};

// A volley at the skin on either side, level, above or below him: two shots 200 ms apart, the
// second from where he is by then (a shove moved him); his stance at 400 ms faces the skin as it
// is then.
TEST_F(Soldier, VolleyTimeline) {
    struct Case {
        const char* what;
        const char* facing;
        double dx, dy;  // the skin from his centre
        const char* animation;
        double shotDx, shotDy;  // from his rounded corner
        bool skinCrossesOver;   // the skin goes to his other side at 300 ms
        const char* stance;
    };
    const Case cases[] = {
        {"right, level", "right", 100, 0, "shoot right", 16, 0, false, "right"},
        {"left, level", "left", -100, 0, "shoot left", -16, 0, false, "left"},
        {"right, above", "right", 100, -50, "shoot up right", 16, -16, false, "right"},
        {"left, above", "left", -100, -50, "shoot up left", -16, -16, false, "left"},
        {"right, below", "right", 100, 20, "shoot down", 0, 0, false, "right"},
        {"left, below", "left", -100, 20, "shoot down", 0, 0, false, "left"},
        {"right, the skin crosses over", "right", 100, 0, "shoot right", 16, 0, true, "left"},
        {"left, the skin crosses over", "left", -100, 0, "shoot left", -16, 0, true, "right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterSoldierLevel();
        Actor* s = soldier(400, 200, c.facing);
        skin(s, c.dx, c.dy);

        order(s, "_customEvent_scared");
        ASSERT_EQ(shots.size(), 1u);
        expectShot(0, SHOT, c.shotDx, c.shotDy);
        EXPECT_DOUBLE_EQ(shots[0].fromX, s->getX(true));
        EXPECT_EQ(s->getAnimation(), c.animation);
        EXPECT_FALSE(flag(s, "_canshoot"));
        wait(100);
        s->setX(s->getX(false) + (c.dx > 0 ? -6 : 6));  // shoved, so the second shot starts elsewhere
        wait(90);
        EXPECT_EQ(shots.size(), 1u);
        wait(10);
        ASSERT_EQ(shots.size(), 2u);
        expectShot(1, SHOT, c.shotDx, c.shotDy);
        EXPECT_NE(shots[1].fromX, shots[0].fromX) << "he moved between the shots";
        wait(100);
        if (c.skinCrossesOver) skin(s, -c.dx, c.dy);
        wait(90);
        EXPECT_EQ(s->getAnimation(), c.animation);
        wait(10);
        EXPECT_EQ(s->getAnimation(), c.stance);
        EXPECT_EQ(text(s, "_facing"), c.facing) << "a volley does not turn him";
        EXPECT_EQ(shots.size(), 2u);
        again();
    }
}

// After a volley he may not fire for 500 ms: an order at 490 ms fires nothing, one at 500 fires.
TEST_F(Soldier, VolleyLockout) {
    enterSoldierLevel();
    Actor* s = soldier(400, 200, "right");
    skin(s, 100, 0);
    order(s, "_customEvent_scared");
    wait(490);
    EXPECT_FALSE(flag(s, "_canshoot"));
    order(s, "_customEvent_scared");
    EXPECT_EQ(shots.size(), 2u);
    wait(10);
    EXPECT_TRUE(flag(s, "_canshoot"));
    order(s, "_customEvent_scared");
    EXPECT_EQ(shots.size(), 3u);
    wait(200);
    EXPECT_EQ(shots.size(), 4u);
}

// What a volley needs: the skin more than 10 pixels beyond his centre on the side he aims at,
// more than 30 pixels away centre to centre, and "skin y" above his centre + 25. He aims up
// only when the skin is more than 20 pixels above his centre, down only when more than 10 below.
// He aims at the side his picture faces: a stance, a walk, a run, a cower; a picture that faces
// neither way (the shot down) leaves the side he faces.
TEST_F(Soldier, VolleyThresholds) {
    struct Case {
        const char* facing;
        const char* stance;     // none: idle
        double dx, dy;          // the skin from his centre
        const char* animation;  // none: no volley
    };
    const Case cases[] = {
        {"right", nullptr, 10, -40, nullptr},
        {"right", nullptr, 10.5, -40, "shoot up right"},
        {"left", nullptr, -10, -40, nullptr},
        {"left", nullptr, -10.5, -40, "shoot up left"},
        {"right", nullptr, 30, 0, nullptr},
        {"right", nullptr, 18, 24, nullptr},
        {"right", nullptr, 31, 0, "shoot right"},
        {"left", nullptr, -30, 0, nullptr},
        {"left", nullptr, -31, 0, "shoot left"},
        {"right", nullptr, 40, 25, nullptr},
        {"right", nullptr, 40, 24.5, "shoot down"},
        {"right", nullptr, 40, -20, "shoot right"},
        {"right", nullptr, 40, -20.5, "shoot up right"},
        {"left", nullptr, -40, 10, "shoot left"},
        {"left", nullptr, -40, 10.5, "shoot down"},
        {"left", nullptr, 40, 0, nullptr},
        {"right", nullptr, -40, 0, nullptr},
        {"left", "right", 40, 0, "shoot right"},
        {"right", "walk left", -40, 0, "shoot left"},
        {"right", "scared left", -40, 0, "shoot left"},
        {"left", "shaken right", 40, 0, "shoot right"},
        {"left", "shoot down", 40, 0, nullptr},
        {"right", "shoot down", 40, 0, "shoot right"},
    };
    enterSoldierLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "facing " << c.facing << ", stance " << (c.stance ? c.stance : "idle")
                     << ", skin at (" << c.dx << ", " << c.dy << ")");
        shots.clear();
        Actor* s = soldier(400, 200, c.facing);
        if (c.stance) s->setAnimation(c.stance);
        const std::string before = s->getAnimation();
        skin(s, c.dx, c.dy);
        if (c.dy == 0) {
            ASSERT_DOUBLE_EQ(zentrel::EasyMath::distance_to_target(s, skinActor), std::abs(c.dx));
        }
        order(s, "_customEvent_scared");
        EXPECT_EQ(shots.size(), c.animation ? 1u : 0u);
        EXPECT_EQ(s->getAnimation(), c.animation ? c.animation : before);
        EXPECT_EQ(flag(s, "_canshoot"), !c.animation);
        Script::recycleActor(s);
        frame();
    }
}

// A volley needs the skin he was told of, alive: none before the monster is placed, none after
// its skin is gone, and none from a dead soldier (devoured, or crushed by a fall).
TEST_F(Soldier, NoVolleyWithoutASkinOrFromTheDead) {
    enterSoldierLevel();
    Actor* s = soldier(400, 200, "right");
    setAttr("skin x", s->getXCenter() + 100);
    setAttr("skin y", s->getYCenter());
    order(s, "_customEvent_scared");
    EXPECT_TRUE(shots.empty()) << "no skin recorded";
    EXPECT_TRUE(flag(s, "_canshoot"));

    skin(s, 100, 0);
    Script::recycleActor(skinActor);
    frame();
    order(s, "_customEvent_scared");
    EXPECT_TRUE(shots.empty()) << "the recorded skin is gone";

    // A new skin: the soldiers are told of it again.
    skinActor = nullptr;
    skin(s, 100, 0);
    setField(s, DEVOURED, "_dev", true);
    order(s, "_customEvent_scared");
    EXPECT_TRUE(shots.empty()) << "devoured";
    EXPECT_TRUE(flag(s, "_devoured"));

    Actor* crushed = soldier(400, 300, "right");
    skin(crushed, 100, 0);
    set(crushed, "_devoured", true);
    order(crushed, "_customEvent_scared");
    EXPECT_TRUE(shots.empty()) << "crushed: the devour behaviour never saw it, yet he stays dead";
    EXPECT_TRUE(flag(crushed, "_devoured"));
}

// The shot down: a shot of type 167 and one of type 139 200 ms later, both 10 pixels below his
// corner as it is then; the stance at 400 ms; and never a shot again.
TEST_F(Soldier, ShootDown) {
    enterSoldierLevel();
    Actor* s = soldier(400, 200, "left");
    s->setAnimation("5");
    skin(s, 0, 40);
    s->setXVelocity(20);
    order(s, "_customEvent_shootdown");
    EXPECT_EQ(text(s, "_facing"), "right") << "a soldier standing in a pose drawn facing right aims right";
    ASSERT_EQ(shots.size(), 1u);
    expectShot(0, SHOT_DOWN, 0, 10);
    EXPECT_EQ(s->getAnimation(), "shoot down");
    wait(190);
    EXPECT_EQ(shots.size(), 1u);
    wait(10);
    ASSERT_EQ(shots.size(), 2u);
    expectShot(1, SHOT, 0, 10);
    EXPECT_NE(shots[1].fromX, shots[0].fromX);
    wait(190);
    EXPECT_EQ(s->getAnimation(), "shoot down");
    wait(10);
    EXPECT_EQ(s->getAnimation(), "right");

    // Nothing readies him again.
    s->setXVelocity(0);
    skin(s, 100, 0);
    for (int i = 0; i < 3; ++i) {
        wait(500);
        order(s, "_customEvent_scared");
        order(s, "_customEvent_shootdown");
    }
    wait(500);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_FALSE(flag(s, "_canshoot"));
}

// The Vorrim stays close under him after his shot down, and the order comes in every step while it
// does: he turns no more, and stands again the way he fired.
TEST_F(Soldier, AfterHisShotDownHeStandsTheWayHeFired) {
    for (const std::string side : {"left", "right"}) {
        SCOPED_TRACE(side);
        enterSoldierLevel();
        Actor* s = soldier(400, 200, side.c_str());
        s->setAnimation(side == "left" ? "2" : "5");
        skin(s, side == "left" ? -10 : 10, 40);
        for (int i = 0; i < 60; ++i) {
            order(s, "_customEvent_shootdown");
            frame();
        }
        EXPECT_EQ(shots.size(), 2u);
        EXPECT_EQ(text(s, "_facing"), side);
        EXPECT_EQ(s->getAnimation(), side);
        again();
    }
}

// How he fires as he stands or walks his beat: standing, he fires where he stands; walking, he
// stops for the 400 ms of a volley and walks on the way he went, and fires his shot down as he
// walks, never stopping for it. His speed and picture while he fires, then after.
TEST_F(Soldier, FiringStandingOrWalking) {
    struct Case {
        const char* what;
        bool walking;
        const char* side;
        const char* order;
        double skinDx, skinDy;
        double speedDuring;
        const char* during;
        double speedAfter;
        const char* after;
    };
    const Case cases[] = {
        {"standing, a volley", false, "right", "_customEvent_scared", 100, 0, 0, "shoot right", 0, "right"},
        {"standing, a volley up", false, "left", "_customEvent_scared", -100, -50, 0, "shoot up left", 0, "left"},
        {"walking, a volley", true, "right", "_customEvent_scared", 100, 0, 0, "shoot right", 4, "walk right"},
        {"walking, a volley up", true, "left", "_customEvent_scared", -100, -50, 0, "shoot up left", -4,
         "walk left"},
        {"standing, the shot down", false, "right", "_customEvent_shootdown", 5, 40, 0, "shoot down", 0, "right"},
        {"walking, the shot down", true, "right", "_customEvent_shootdown", 5, 40, 4, "walk shooting down right", 4,
         "walk right"},
        {"walking left, the shot down", true, "left", "_customEvent_shootdown", -5, 40, -4,
         "walk shooting down left", -4, "walk left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterSoldierLevel();
        const bool right = std::string(c.side) == "right";
        if (c.walking) {
            typeData(SOLDIER, "157", "13", "true");
            typeData(SOLDIER, "157", "2", 4.0);
            typeData(SOLDIER, "157", "5", right ? 1 : -1);
            typeData(SOLDIER, "157", "22", c.side);
        }
        Actor* s = c.walking ? place(SOLDIER, 400, 200) : soldier(400, 200, c.side);
        shooter = s;
        frames(3);
        skin(s, c.skinDx, c.skinDy);
        order(s, c.order);
        ASSERT_EQ(shots.size(), 1u) << "he fired";
        wait(100);
        EXPECT_DOUBLE_EQ(s->getXVelocity(), c.speedDuring) << "while he fires";
        EXPECT_EQ(s->getAnimation(), c.during) << "while he fires";
        wait(100);
        EXPECT_EQ(shots.size(), 2u) << "the second shot";
        wait(250);
        EXPECT_DOUBLE_EQ(s->getXVelocity(), c.speedAfter) << "after";
        EXPECT_EQ(s->getAnimation(), c.after) << "after";
        EXPECT_EQ(text(s, "_facing"), c.side);
        again();
    }
}

// Which way he aims a shot down, and how far behind him the skin may be.
TEST_F(Soldier, ShootDownAim) {
    struct Case {
        const char* stance;  // "1" to "3": standing, drawn facing left; "4" to "6": right
        bool toDeathSpot;
        double dx;  // the skin's x from his centre
        const char* facing;
        bool fires;
        const char* after;  // the stance at 400 ms
    };
    const Case cases[] = {
        {"4", false, -0.5, "right", true, "right"},
        {"6", false, -1, "right", false, nullptr},
        {"2", false, 0.5, "left", true, "left"},
        {"3", false, 1, "left", false, nullptr},
        {"left", false, 0.5, "left", true, "left"},
        {"left", false, 1, "left", false, nullptr},
        {"walk left", false, -30, "left", true, "left"},
        // Drawn facing left on his way to a death, he faces left, and walks on to it after.
        {"walk left", true, -30, "left", true, "walk left"},
        // Frozen with fright, or running, he faces the way his picture does: the Vorrim just
        // under him and a little to his left is ahead of him.
        {"shaken left", false, -3, "left", true, "left"},
        {"scared left", false, 30, "left", false, nullptr},
        {"scared right", false, 30, "right", true, "right"},
        // The shot down's own pose faces neither way: he keeps the side he faced.
        {"shoot down", false, -30, "left", true, "left"},
    };
    enterSoldierLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stance << (c.toDeathSpot ? ", to a death" : "") << ", skin at " << c.dx);
        shots.clear();
        Actor* s = soldier(400, 200, "left");
        s->setAnimation(c.stance);
        set(s, "_scared2", c.toDeathSpot);
        skin(s, c.dx, 40);
        const std::string before = s->getAnimation();
        order(s, "_customEvent_shootdown");
        EXPECT_EQ(text(s, "_facing"), c.facing);
        EXPECT_EQ(shots.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            wait(400);
            EXPECT_EQ(s->getAnimation(), c.after);
        } else {
            EXPECT_EQ(s->getAnimation(), before);
        }
        Script::recycleActor(s);
        frame();
    }
}

// Warned, he turns toward the skin 500 ms later; a dead soldier, or one killed in the meantime,
// stays as he is.
TEST_F(Soldier, AlertTurn) {
    struct Case {
        const char* what;
        std::function<void(Actor*)> before;  // before the warning
        std::function<void(Actor*)> during;  // 250 ms after it
        const char* turned;                  // none: he stays as he was
    };
    const auto nothing = [](Actor*) {};
    const auto skinLeft = [this](Actor* s) { skin(s, -50, 0); };
    const auto skinRight = [this](Actor* s) { skin(s, 50, 0); };
    const auto crushed = [](Actor* s) {
        set(s, "_devoured", true);
        s->setAnimation("crushed");
    };
    const auto devoured = [](Actor* s) { setField(s, DEVOURED, "_dev", true); };
    const auto both = [](auto first, auto second) {
        return [=](Actor* s) {
            first(s);
            second(s);
        };
    };
    const Case cases[] = {
        {"skin on his left", skinLeft, nothing, "left"},
        {"skin on his right", skinRight, nothing, "right"},
        {"no skin x", [](Actor*) { Script::setGameAttribute("skin x", platform::Value()); }, nothing,
         "right"},
        {"already crushed", both(skinRight, crushed), nothing, nullptr},
        {"already devoured", both(skinRight, devoured), nothing, nullptr},
        {"crushed while he turns", skinRight, crushed, nullptr},
        {"devoured while he turns", skinRight, devoured, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterSoldierLevel();
        Actor* s = soldier(400, 200, "left");
        c.before(s);
        order(s, "_customEvent_alert");
        wait(250);
        c.during(s);
        const std::string before = s->getAnimation();
        wait(240);
        EXPECT_EQ(s->getAnimation(), before);
        EXPECT_EQ(text(s, "_facing"), "left");
        wait(10);
        EXPECT_EQ(s->getAnimation(), c.turned ? c.turned : before);
        EXPECT_EQ(text(s, "_facing"), c.turned ? c.turned : "left");
        again();
    }
}

// A fresh death within 120 pixels on his floor draws a standing or walking soldier; one he has
// been to see does not, nor one a cell higher or lower.
TEST_F(Soldier, DeathSpotDrawsHim) {
    struct Case {
        double dx, dy;  // from his centre x and rounded top edge
        bool walking, seenIt, drawn;
    };
    const Case cases[] = {
        {119, 0, false, false, true},  {-119, 0, true, false, true}, {120, 0, false, false, false},
        {-120, 0, true, false, false}, {50, 32, false, false, false}, {50, -32, false, false, false},
        {50, 0, false, true, false},   {50, 0, true, true, false},
    };
    enterSoldierLevel();
    ground(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "death at (" << c.dx << ", " << c.dy << ")"
                                        << (c.walking ? ", walking" : "") << (c.seenIt ? ", seen" : ""));
        Actor* s = soldier(400, 7 * 32 - 32);
        const double spotX = s->getXCenter() + c.dx, spotY = s->getY(true) + c.dy;
        set(s, "_walking", c.walking);
        if (c.seenIt) set(s, "_deathspotx", spotX);
        deathOf(ARCHAEOLOGIST, spotX, spotY);
        frame();
        EXPECT_EQ(flag(s, "_scared2"), c.drawn);
        EXPECT_EQ(flag(s, "_walking"), c.walking && !c.drawn);
        if (c.drawn) {
            EXPECT_EQ(get(s, "_deathspotx"), platform::Value(spotX));
        }
        Script::recycleActor(s);
        frame();
    }
}

// Drawn to a death, he walks to it and stops when less than 16 pixels from it, at rest, standing
// the way he walked; a later death elsewhere draws him again.
TEST_F(Soldier, DeathSpotWalkAndArrival) {
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side > 0 ? "death on his right" : "death on his left");
        enterSoldierLevel();
        ground(7);
        Actor* s = soldier(400, 7 * 32 - 32);
        set(s, "_Speed", 60.0);
        deathOf(ARCHAEOLOGIST, s->getXCenter() + side * 100, s->getY(true));
        frame();
        ASSERT_TRUE(flag(s, "_scared2"));
        frame();
        EXPECT_DOUBLE_EQ(s->getXVelocity(), side * 60);
        EXPECT_EQ(s->getAnimation(), side > 0 ? "walk right" : "walk left");
        EXPECT_TRUE(flag(s, "_investigating"));
        const double spotX = s->getXCenter() + side * 100;
        double distance = std::abs(spotX - s->getXCenter());
        int steps = 0;
        while (flag(s, "_scared2") && steps++ < 500) {
            distance = std::abs(get(s, "_deathspotx").asFloat() - s->getXCenter());
            frame();
        }
        ASSERT_FALSE(flag(s, "_scared2")) << "he arrives";
        EXPECT_GE(distance, 16) << "the step before, he was not there yet";
        EXPECT_LT(std::abs(get(s, "_deathspotx").asFloat() - s->getXCenter()), 16);
        EXPECT_DOUBLE_EQ(s->getXVelocity(), 0);
        EXPECT_DOUBLE_EQ(s->getYVelocity(), 0);
        EXPECT_EQ(s->getAnimation(), side > 0 ? "right" : "left");
        frames(5);
        EXPECT_FALSE(flag(s, "_scared2")) << "the same death does not draw him twice";
        deathOf(ARCHAEOLOGIST, s->getXCenter() - side * 60, s->getY(true));
        frame();
        EXPECT_TRUE(flag(s, "_scared2")) << "a new one does";
        again();
    }
}

// Drawn to a death he cannot get nearer to, held by a boulder too heavy to push, he stops half a
// second after he last came nearer and stands facing it; the same death does not send him off
// again.
TEST_F(Soldier, DeathSpotOutOfHisWayHeStandsFacingIt) {
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side > 0 ? "death on his right" : "death on his left");
        enterSoldierLevel();
        zentrel::Script::setGravity(0, 10);
        ground(7);
        Actor* s = soldier(400, 7 * 32 - 32);
        set(s, "_Speed", 30.0);
        Actor* b = place(scripts::types::BOULDER, s->getXCenter() + side * 40 - 16, 7 * 32 - 32, true);
        ASSERT_NE(b, nullptr);
        b->setMass(1e6);
        frames(20);
        deathOf(ARCHAEOLOGIST, s->getXCenter() + side * 100, s->getY(true));
        frame();
        ASSERT_TRUE(flag(s, "_scared2")) << "drawn";
        int steps = 0;
        while (flag(s, "_scared2") && steps++ < 300) frame();
        ASSERT_FALSE(flag(s, "_scared2")) << "he gave up";
        EXPECT_GT(std::abs(get(s, "_deathspotx").asFloat() - s->getXCenter()), 40) << "held short of it";
        EXPECT_DOUBLE_EQ(s->getXVelocity(), 0);
        EXPECT_EQ(s->getAnimation(), side > 0 ? "right" : "left");
        const double x = s->getXCenter();
        frames(100);
        EXPECT_FALSE(flag(s, "_scared2")) << "the same death does not draw him twice";
        EXPECT_NEAR(s->getXCenter(), x, 1);
        EXPECT_EQ(s->getAnimation(), side > 0 ? "right" : "left");
        again();
    }
}

// With the default run speed of 0, a frightened soldier stays where he is, shaken with his
// fright, facing away from it: he freezes, he does not run on the spot.
TEST_F(Soldier, FrightWithoutRunSpeed) {
    enterSoldierLevel();
    Actor* s = soldier(400, 200);
    setAttr("x rock", s->getXCenter() + 40);
    set(s, "_scared", true);
    const double x = s->getX(false);
    wait(200);
    EXPECT_EQ(s->getAnimation(), "shaken left");
    EXPECT_DOUBLE_EQ(s->getX(false), x);
}

// A fall that ends on the ground crushes him: one death less exactly, the death spot where he
// lies, a shake of 0.009 for 0.6 s. He stays, "crushed", and neither moves, shoots nor is devoured
// again. A "deaths" that holds no number counts as 0. A drop shorter than 100 ms is no fall.
TEST_F(Soldier, CrushedByAFall) {
    struct Case {
        const char* what;
        platform::Value deaths;
        double y;  // where he is placed above the ground at 352
        bool crushed;
        platform::Value deathsAfter;
    };
    const Case cases[] = {
        {"a fall", 3, 100, true, 2.0},
        {"a fall with \"deaths\" missing", platform::Value(), 100, true, -1.0},
        {"a fall with \"deaths\" a text", "3", 100, true, -1.0},
        {"a drop of a pixel", 3, 351, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterSoldierLevel();
        setAttr("deaths", c.deaths);
        Script::setGravity(0, 30);
        ground(12);
        Actor* s = place(SOLDIER, 400, c.y, true);
        shooter = s;
        log.clear();
        int steps = 0;
        while (steps < 300 && !flag(s, "_devoured")) {
            frame();
            ++steps;
        }
        EXPECT_EQ(flag(s, "_devoured"), c.crushed);
        EXPECT_EQ(attr("deaths"), c.deathsAfter);
        if (!c.crushed) {
            EXPECT_FALSE(flag(s, "_falling"));
            again();
            continue;
        }
        EXPECT_TRUE(attr("deaths").isFloat());
        EXPECT_EQ(log.contains("\"deaths\" holds no number"), !c.deaths.isNumber());
        EXPECT_EQ(s->getAnimation(), "crushed");
        EXPECT_TRUE(engine->isShaking);
        EXPECT_DOUBLE_EQ(engine->shakeIntensity, 0.009);
        EXPECT_EQ(engine->shakeTimer, 590) << "0.6 s, less the landing step";
        EXPECT_EQ(attr("death spot x"), platform::Value(s->getXCenter()));
        EXPECT_TRUE(s->isAlive()) << "a crushed soldier stays";

        const double x = s->getX(false), y = s->getY(false);
        skin(s, 100, 0);
        set(s, "_facing", "right");
        order(s, "_customEvent_scared");
        order(s, "_customEvent_shootdown");
        order(s, "_customEvent_alert");
        setAttr("death spot x", s->getXCenter() + 50);
        setAttr("x rock", s->getXCenter() + 10);
        set(s, "_walking", true);
        wait(600);
        EXPECT_TRUE(shots.empty());
        EXPECT_EQ(s->getAnimation(), "crushed");
        EXPECT_DOUBLE_EQ(s->getX(false), x);
        // The landing sank him a pixel into the ground, which the physics lifts him out of.
        EXPECT_NEAR(s->getY(false), y, 1.5);
        EXPECT_EQ(attr("deaths"), c.deathsAfter) << "one death only";
        // The Vorrim at his height beside him finds a dead man: no second death to count.
        skin(s, 10, 0);
        setAttr("x rock", s->getXCenter() + 10);
        setAttr("y rock", s->getYCenter());
        wait(1500);
        EXPECT_EQ(attr("deaths"), c.deathsAfter) << "not devoured after the fall";
        EXPECT_TRUE(s->isAlive());
        EXPECT_EQ(s->getAnimation(), "crushed");
        again();
    }
}

// A standing soldier takes one of the three poses drawn facing his way: "1" to "3" facing left,
// "4" to "6" right. The picture is how a player tells the way he watches and fires.
TEST_F(Soldier, IdlePose) {
    enterSoldierLevel();
    std::set<std::string> poses[2];
    for (int i = 0; i < 60; ++i) {
        const bool right = i % 2;
        typeData(SOLDIER, "157", "22", right ? "right" : "left");
        Actor* s = place(SOLDIER, 10 * i, 200);
        const std::string pose = s->getAnimation();
        EXPECT_EQ(text(s, "_number"), pose);
        EXPECT_EQ(text(s, "_facing"), right ? "right" : "left");
        poses[right].insert(pose);
    }
    EXPECT_EQ(poses[0], (std::set<std::string>{"1", "2", "3"}));
    EXPECT_EQ(poses[1], (std::set<std::string>{"4", "5", "6"}));
}

// A walking soldier starts the way his initial direction says, faces that way, and walks on that
// way; at the ends of his range he turns about: speed, walk and facing together.
TEST_F(Soldier, Patrol) {
    struct Start {
        double direction;
        const char* facing;  // the level's
        const char* walk;
        const char* faces;
    };
    // "Initial Direction" 1 or -1 turns him that way; any other leaves the level's facing.
    const Start starts[] = {
        {1, "left", "walk right", "right"},
        {-1, "right", "walk left", "left"},
        {0, "right", "walk right", "right"},
        {0.5, "left", "walk left", "left"},
    };
    for (const Start& st : starts) {
        SCOPED_TRACE(testing::Message() << "initial direction " << st.direction << ", facing " << st.facing);
        enterSoldierLevel();
        typeData(SOLDIER, "157", "13", "true");
        typeData(SOLDIER, "157", "5", st.direction);
        typeData(SOLDIER, "157", "22", st.facing);
        Actor* s = place(SOLDIER, 400, 200);
        EXPECT_EQ(s->getAnimation(), st.walk);
        EXPECT_EQ(text(s, "_facing"), st.faces);
        EXPECT_DOUBLE_EQ(s->getXVelocity(), std::string(st.faces) == "right" ? 10 : -10);
        frame();
        EXPECT_DOUBLE_EQ(s->getXVelocity(), std::string(st.faces) == "right" ? 10 : -10);
        EXPECT_EQ(s->getAnimation(), st.walk);
        again();
    }

    struct End {
        const char* what;
        const char* facing;
        double startDx, endDx;  // his range from his centre
        double velocity;
        const char* walk;
        const char* faces;
    };
    const End ends[] = {
        {"past his right end", "right", -100, -1, -10, "walk left", "left"},
        {"before his left end", "left", 1, 100, 10, "walk right", "right"},
        {"inside his range", "left", -100, 100, -10, "walk left", "left"},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        enterSoldierLevel();
        typeData(SOLDIER, "157", "13", "true");
        typeData(SOLDIER, "157", "22", e.facing);
        typeData(SOLDIER, "157", "5", std::string(e.facing) == "right" ? 1 : -1);
        Actor* s = place(SOLDIER, 400, 200);
        set(s, "_Start", s->getXCenter() + e.startDx);
        set(s, "_End", s->getXCenter() + e.endDx);
        frame();
        EXPECT_DOUBLE_EQ(s->getXVelocity(), e.velocity);
        EXPECT_EQ(s->getAnimation(), e.walk);
        EXPECT_EQ(text(s, "_facing"), e.faces);
        again();
    }

    // Back and forth for a while: he stays within his range and walks both ways.
    enterSoldierLevel();
    typeData(SOLDIER, "157", "13", "true");
    typeData(SOLDIER, "157", "2", 20.0);
    typeData(SOLDIER, "157", "3", 30.0);
    typeData(SOLDIER, "157", "4", 30.0);
    Actor* s = place(SOLDIER, 400, 200);
    const double start = get(s, "_Start").asFloat(), end = get(s, "_End").asFloat();
    std::set<std::string> walks;
    for (int i = 0; i < 400; ++i) {
        frame();
        walks.insert(s->getAnimation());
        ASSERT_GT(s->getXCenter(), start - 3) << "he overshoots by a step at most";
        ASSERT_LT(s->getXCenter(), end + 3);
        EXPECT_EQ(s->getXVelocity() > 0, text(s, "_facing") == "right");
    }
    EXPECT_EQ(walks, (std::set<std::string>{"walk left", "walk right"}));
}

// Walking into a boulder on his left, he turns about when he may, and walks on into it when not.
TEST_F(Soldier, HitOnHisLeft) {
    for (const bool mayTurn : {true, false}) {
        SCOPED_TRACE(mayTurn ? "he may turn" : "he may not");
        enterSoldierLevel();
        typeData(SOLDIER, "157", "13", "true");
        typeData(SOLDIER, "157", "5", -1.0);
        typeData(SOLDIER, "157", "6", mayTurn ? "true" : "false");
        Actor* boulder = place(29, 320, 200);
        Actor* s = place(SOLDIER, 356, 200);
        set(s, "_Start", 0.0);
        int steps = 0;
        for (; steps < 100 && boulder->getXVelocity() == 0 && s->getAnimation() == "walk left"; ++steps)
            frame();
        ASSERT_LT(steps, 100) << "he reaches the boulder";
        frame();
        EXPECT_EQ(s->getAnimation(), mayTurn ? "walk right" : "walk left");
        EXPECT_EQ(text(s, "_facing"), mayTurn ? "right" : "left");
        EXPECT_DOUBLE_EQ(s->getXVelocity(), mayTurn ? 10 : -10);
        again();
    }
}

// Level data without a usable value: the documented default and a log line naming the soldier;
// the level goes on.
TEST_F(Soldier, BadLevelData) {
    struct Case {
        const char* attributeID;  // of "Back and Forth Horizontally soldier"
        platform::Value value;    // none: left out
        const char* field;
        platform::Value expected;
        const char* logged;
    };
    const Case cases[] = {
        {"2", "fast", "_Speed", 10.0, "\"Speed\" is not a number"},
        {"10", "", "_runspeed", 0.0, "\"run speed\" is not a number"},
        {"3", "far", "_DistanceLeft", 100.0, "\"Distance Left\" is not a number"},
        {"4", "far", "_DistanceRight", 100.0, "\"Distance Right\" is not a number"},
        {"5", "on", "_InitialDirection", 0.0, "\"Initial Direction\" is not a number"},
        {"22", platform::Value(), "_facing", "left", "no \"facing\" given"},
        {"22", "up", "_facing", "left", "\"facing\" is \"up\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        enterSoldierLevel();
        typeData(SOLDIER, "157", "22", "right");
        typeData(SOLDIER, "157", c.attributeID, c.value);
        if (c.value.isNull()) dropTypeData(SOLDIER, "157", c.attributeID);
        log.clear();
        Actor* s = place(SOLDIER, 400, 200);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("Soldier actor " + std::to_string(s->ID) + " (type 125)"));
        EXPECT_EQ(log.texts().size(), 1u) << "one line";
        EXPECT_EQ(get(s, c.field), c.expected);
        EXPECT_EQ(s->getAnimation(), text(s, "_number"));
        set(s, "_scared2", true);
        set(s, "_deathspotx", 0.0);
        frames(20);
        EXPECT_TRUE(std::isfinite(s->getX(false))) << "he still moves by numbers";
        again();
    }
}

}  // namespace
