// The intruders' sight: the probes of the three kinds thrown at the monster's body within 200
// pixels of their intruder, called back every 200 ms, stopped by the ground, and the scare a touch
// of the body in the intruder's sight sends to his patrol.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "models/Sprite.h"

namespace {

using gamerules::IntruderFixture;
using gamerules::Listening;
using platform::Value;
using zentrel::Actor;
using zentrel::Script;

// One kind of probe: the behaviour that drives it on the probe's actor type, its throw and who
// hears its scare.
struct ProbeKind {
    int behaviorID;
    const char* name;     // display name
    double speed;         // of a throw
    int intruder;         // the type of intruder it serves in the game
    const char* beh;      // "sight" only: the behaviour its level names for the scare
    bool recycledByAHit;  // gone after its first scare
};

class Sight : public IntruderFixture {
protected:
    static constexpr int PROBE = 133;
    static constexpr const char* PATROL_CLASS = "scripts.Design_14_14_BackandForthHorizontally";

    static const std::vector<ProbeKind>& kinds() {
        static const std::vector<ProbeKind> all = {
            {167, "sight", 150, ARCHAEOLOGIST, "Back and Forth Horizontally", false},
            {167, "sight", 150, SOLDIER, "Back and Forth Horizontally soldier", false},
            {168, "Design 168", 50, ARCHAEOLOGIST, nullptr, true},
            {201, "Design 201", 150, SOLDIER, nullptr, false},
        };
        return all;
    }

    void SetUp() override {
        IntruderFixture::SetUp();
        // The archaeologists' patrol records the scare too, as the soldiers' does.
        zentrel::ScriptRegistry::add(
            {PATROL_CLASS,
             &zentrel::makeScript<Listening<scripts::shape::Design_14_14_BackandForthHorizontally>>});
    }
    void TearDown() override {
        IntruderFixture::TearDown();
        for (const zentrel::ScriptClass& c : zentrel::ScriptRegistry::gameClasses())
            if (c.name == PATROL_CLASS) zentrel::ScriptRegistry::add(c);
    }

    // The plain screen with the monster released; nothing near to devour.
    void start() {
        log.clear();
        enterLevel(3);
        monsterAway();
        setAttr("released", true);
        setAttr("vorrimgravity", 2);
    }

    // The probe's actor type carries the kind's behaviour alone, as a level of that kind would.
    void probeTypeOf(const ProbeKind& k) {
        zentrel::ActorType* t = Script::getActorType(PROBE);
        if (k.behaviorID == 167) return;
        t->behaviorValues.remove("167");
        t->behaviorValues.set(std::to_string(k.behaviorID), zentrel::BehaviorInstance(k.behaviorID, {}));
    }
    // A probe serving `target`.
    Actor* probe(const ProbeKind& k, Actor* target) {
        probeTypeOf(k);
        Actor* p = Script::createRecycledActor(Script::getActorType(PROBE), 0, 0, Script::FRONT);
        if (!p) return nullptr;
        p->setValue(k.name, "_target", platform::detail::objectValue(target));
        if (k.beh) p->setValue(k.name, "_beh", k.beh);
        return p;
    }
    // The monster's body is seen at the point.
    void skinAt(double x, double y) {
        setAttr("skin x", x);
        setAttr("skin y", y);
    }
    // The monster's body with its centre `dx` pixels right of the intruder's, level with the
    // probe's home.
    Actor* bodyBeside(Actor* target, double dx) {
        Actor* body = place(BODY, 0, 0);
        if (!body) return nullptr;
        body->setX(target->getXCenter() + dx - body->getWidth() / 2);
        body->setY(target->getY(true) - 4 - body->getHeight() / 2);
        return body;
    }
    static double speedOf(Actor* a) { return std::hypot(a->getXVelocity(), a->getYVelocity()); }
    // Positions go through the physics world's single precision.
    static bool near(double a, double b) { return std::abs(a - b) < 1e-3; }
    static bool atHome(Actor* probe, Actor* target) {
        return near(probe->getX(false), target->getX(true)) &&
               near(probe->getY(false), target->getY(true) - 6);
    }
    static bool atCorner(Actor* probe) { return near(probe->getX(false), 0) && near(probe->getY(false), 0); }
    long scares(Actor* target) const {
        long n = 0;
        for (const std::string& m : heardBy(target)) n += m == "_customEvent_scared";
        return n;
    }
    // A ground tile of the game's tileset at (row, col) of the layer "tile".
    void groundAt(int row, int col) {
        const int tileset = Script::getTilesetIDByName("Ground");
        ASSERT_GE(tileset, 0) << "the game's tileset";
        Script::setTileAt(row, col, 1, "tile", tileset, 0);
    }
};

// Strictly within 200 pixels of the intruder's centre the monster's body draws the probe at the
// kind's speed, from where the probe is; at 200 and beyond the probe waits above its intruder.
TEST_F(Sight, ReachAndThrow) {
    struct Case {
        double dx, dy;  // the body's point from the intruder's centre
        bool thrown;
    };
    const Case cases[] = {{200, 0, false},  {199, 0, true},     {0, -200, false},
                          {0, 199.9, true}, {-120, 160, false}, {-119.4, 159.2, true}};
    for (const ProbeKind& k : kinds())
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.name << " serving type " << k.intruder << ", body at ("
                                            << c.dx << ", " << c.dy << ")");
            again();
            start();
            Actor* target = place(k.intruder, 400, 240);
            Actor* p = probe(k, target);
            ASSERT_NE(p, nullptr);
            const double skinX = target->getXCenter() + c.dx, skinY = target->getYCenter() + c.dy;
            skinAt(skinX, skinY);
            frame();
            if (!c.thrown) {
                EXPECT_TRUE(atHome(p, target)) << "at (" << p->getX(false) << ", " << p->getY(false) << ")";
                EXPECT_EQ(speedOf(p), 0);
                continue;
            }
            EXPECT_TRUE(atCorner(p)) << "the throw starts where init put the probe";
            const double toward = std::atan2(skinY - p->getYCenter(), skinX - p->getXCenter());
            EXPECT_NEAR(p->getXVelocity(), k.speed * std::cos(toward), 1e-3 * k.speed);
            EXPECT_NEAR(p->getYVelocity(), k.speed * std::sin(toward), 1e-3 * k.speed);
        }
}

// A body's point read from values that are missing or no numbers counts as (0, 0), the scene's
// corner.
TEST_F(Sight, AMissingBodyPointCountsAsTheCorner) {
    const Value points[] = {Value(), Value("500"), Value(true)};
    const ProbeKind& k = kinds().front();
    for (const Value& point : points)
        for (double x : {100, 300}) {  // within 200 pixels of the corner, and not
            SCOPED_TRACE(testing::Message()
                         << "\"skin x\" and \"skin y\" " << point.toString() << ", the intruder at x " << x);
            again();
            start();
            Actor* target = place(k.intruder, x, 100);
            Actor* p = probe(k, target);
            setAttr("skin x", point);
            setAttr("skin y", point);
            frame();
            if (x > 200) {
                EXPECT_TRUE(atHome(p, target));
                continue;
            }
            const double toward = std::atan2(-p->getYCenter(), -p->getXCenter());
            EXPECT_NEAR(p->getXVelocity(), k.speed * std::cos(toward), 1e-3 * k.speed);
            EXPECT_NEAR(p->getYVelocity(), k.speed * std::sin(toward), 1e-3 * k.speed);
        }
}

// While the body stays in reach the probe is thrown from its intruder again every 200 ms,
// counted from the first step in reach, and steered toward the body in every step between.
TEST_F(Sight, ThrownAgainEvery200ms) {
    for (const ProbeKind& k : kinds()) {
        SCOPED_TRACE(k.name);
        again();
        start();
        Actor* target = place(k.intruder, 300, 240);
        Actor* p = probe(k, target);
        const double skinX = target->getXCenter() + 150, skinY = target->getYCenter() - 40;
        skinAt(skinX, skinY);
        std::vector<int> home;  // the steps that find it back above its intruder
        for (int step = 1; step <= 100; ++step) {
            frame();
            if (atHome(p, target)) home.push_back(step);
            const double toward = std::atan2(skinY - p->getYCenter(), skinX - p->getXCenter());
            EXPECT_NEAR(p->getXVelocity(), k.speed * std::cos(toward), 1e-3 * k.speed) << "step " << step;
            EXPECT_NEAR(p->getYVelocity(), k.speed * std::sin(toward), 1e-3 * k.speed) << "step " << step;
        }
        ASSERT_GE(home.size(), 4u);
        EXPECT_EQ(home.front(), 21) << "200 ms after the first step in reach";
        for (size_t i = 1; i < home.size(); ++i) EXPECT_EQ(home[i] - home[i - 1], 20) << "call-back " << i;
    }
}

// The ground sends a probe home at once; without it the same throw flies on past that spot.
TEST_F(Sight, TheGroundSendsTheProbeHome) {
    const ProbeKind& k = kinds().front();
    for (bool ground : {true, false}) {
        SCOPED_TRACE(ground ? "a ground tile in the way" : "nothing in the way");
        again();
        start();
        Actor* target = place(k.intruder, 288, 224);  // his home is in row 6, as the tile
        Actor* p = probe(k, target);
        skinAt(target->getXCenter() + 190, target->getY(true) - 4);
        if (ground) groundAt(6, 12);  // x 384 to 416
        // The first throw starts far off, at the scene's corner; watch one from home.
        for (int step = 0; step < 30 && !atHome(p, target); ++step) frame();
        ASSERT_TRUE(atHome(p, target));
        double farthest = 0;
        int home = 0;
        for (int step = 1; step < 20; ++step) {  // before the next call-back
            frame();
            farthest = std::max(farthest, p->getX(false));
            home += atHome(p, target);
        }
        if (ground) {
            EXPECT_LT(farthest, 416) << "never past the tile";
            EXPECT_GE(home, 2) << "sent home at every touch";
        } else {
            EXPECT_GT(farthest, 416);
            EXPECT_EQ(home, 0);
        }
    }
}

// A touch of the body the probe was told of scares its intruder through the kind's receiver and
// sends it home; the slow probe is gone after its first scare. Untold of the body, a probe flies
// through it.
TEST_F(Sight, ATouchOfTheBodyScaresTheIntruder) {
    for (const ProbeKind& k : kinds())
        for (bool told : {true, false}) {
            SCOPED_TRACE(testing::Message() << k.name << " serving type " << k.intruder
                                            << (told ? ", told of the body" : ", never told"));
            again();
            start();
            Actor* target = place(k.intruder, 300, 240);
            ASSERT_NE(bodyBeside(target, 40), nullptr);
            Actor* p = probe(k, target);
            frame();  // the body publishes its centre
            if (told) p->say(k.name, "_customEvent_released", {});
            int hitAt = 0;
            for (int step = 1; step <= 100 && !hitAt; ++step) {
                frame();
                if (scares(target)) hitAt = step;
            }
            if (!told) {
                EXPECT_EQ(hitAt, 0) << "no scare";
                continue;
            }
            ASSERT_GT(hitAt, 0) << "the probe reaches the body";
            if (!k.recycledByAHit) {
                EXPECT_TRUE(atHome(p, target)) << "sent home by the hit";
                wait(1000);
                EXPECT_GT(scares(target), 2) << "scared at every touch";
                EXPECT_TRUE(p->isAlive());
            } else {
                EXPECT_FALSE(p->isAlive()) << "recycled by its hit";
                wait(1000);
                EXPECT_EQ(scares(target), 1) << "scares once";
            }
        }
}

// The intruder sees what his eyes reach through the open. The ground's outlines are hollow, and the
// physics lets a fast probe through one: put down on the body beyond the rock between two steps,
// as it is then, the probe scares nobody and goes home, as the ground sends it.
TEST_F(Sight, ABodyBeyondTheRockIsNotSeen) {
    for (const ProbeKind& k : kinds())
        for (bool rock : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.name << " serving type " << k.intruder
                                            << (rock ? ", rock between" : ", the open between"));
            again();
            start();
            Actor* target = place(k.intruder, 300, 240);
            Actor* body = bodyBeside(target, 80);
            ASSERT_NE(body, nullptr);
            if (rock)
                for (int row = 5; row <= 8; ++row) groundAt(row, 11);  // x 352 to 384, y 160 to 288
            Actor* p = probe(k, target);
            frame();
            p->say(k.name, "_customEvent_released", {});
            p->setX(body->getXCenter() - p->getWidth() / 2, true, true);
            p->setY(body->getYCenter() - p->getHeight() / 2, true, true);
            frame();
            EXPECT_EQ(scares(target), rock ? 0 : 1);
            if (rock) {
                EXPECT_TRUE(atHome(p, target)) << "sent home";
            }
        }
}

// The probe looks for the Vorrim's body that is out now: a body the Vorrim leaves behind (out of a
// boulder, through a teleporter) is not the one it looks for any more, and the new one scares.
TEST_F(Sight, TheProbeFollowsTheVorrimsCurrentBody) {
    enum class Move { BoulderLeftAtOnce, TeleporterArrival, OldBodyGoneFirst };
    struct Case {
        const char* what;
        Move move;
    };
    const Case cases[] = {
        {"out of a boulder while the old body still unspawns", Move::BoulderLeftAtOnce},
        {"through a teleporter, two bodies out", Move::TeleporterArrival},
        {"the old body gone before the new one is out", Move::OldBodyGoneFirst},
    };
    for (const ProbeKind& k : kinds())
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.name << " serving type " << k.intruder << ", " << c.what);
            again();
            start();
            Actor* target = place(k.intruder, 300, 240);
            Actor* old = place(BODY, 700, 40);  // out of his sight when the rage is released
            ASSERT_NE(old, nullptr);
            Actor* p = probe(k, target);
            frame();
            p->say(k.name, "_customEvent_released", {});
            frame();
            if (c.move == Move::OldBodyGoneFirst) Script::recycleActor(old);
            // A teleporter's arrival brings two bodies out.
            for (int out = c.move == Move::TeleporterArrival ? 2 : 1; out > 0; --out)
                EXPECT_NE(bodyBeside(target, 40), nullptr);
            if (c.move != Move::OldBodyGoneFirst) Script::recycleActor(old);
            int hitAt = 0;
            for (int step = 1; step <= 100 && !hitAt; ++step) {
                frame();
                if (scares(target)) hitAt = step;
            }
            EXPECT_GT(hitAt, 0) << "the probe reaches the body that is out";
        }
}

// Until the monster is released ("released" false, 0 or missing) no probe moves from where init
// put it, in reach or not.
TEST_F(Sight, NothingMovesUntilTheMonsterIsReleased) {
    const Value notReleased[] = {Value(false), Value(0), Value()};
    for (const ProbeKind& k : kinds())
        for (const Value& released : notReleased) {
            SCOPED_TRACE(testing::Message() << k.name << ", \"released\" " << released.toString());
            again();
            start();
            setAttr("released", released);
            Actor* target = place(k.intruder, 300, 240);
            Actor* p = probe(k, target);
            skinAt(target->getXCenter() + 50, target->getYCenter());
            wait(500);
            EXPECT_TRUE(atCorner(p));
            EXPECT_EQ(speedOf(p), 0);
            EXPECT_FALSE(p->drawsImage()) << "a probe is never drawn";
        }
}

// A probe whose level names no intruder, or one that is not in the scene, stays idle where init
// put it, and the level data is logged once against the probe.
TEST_F(Sight, AProbeWithoutIntruderStaysIdleAndIsLoggedOnce) {
    for (const char* target : {"", "9999"}) {
        SCOPED_TRACE(testing::Message() << "\"target\" \"" << target << "\"");
        again();
        start();
        if (*target) typeData(PROBE, "167", "0", target);
        Actor* p = Script::createRecycledActor(Script::getActorType(PROBE), 0, 0, Script::FRONT);
        ASSERT_NE(p, nullptr);
        skinAt(10, 10);
        wait(1000);
        EXPECT_TRUE(atCorner(p));
        EXPECT_EQ(speedOf(p), 0);
        const std::string line = "Sight probe actor " + std::to_string(p->ID) + " (type 133)";
        long lines = 0;
        for (const std::string& t : log.texts()) lines += t.find(line) != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace
