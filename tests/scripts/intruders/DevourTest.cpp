// Devouring and crushing intruders: the monster's reach, the timelines of a devour, the crushes
// by boulders and the level's counts they keep.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/SoundChannel.h"
#include "platform/BitmapData.h"
#include "platform/Rectangle.h"

namespace {

using gamerules::IntruderFixture;
using zentrel::Actor;
using zentrel::Script;

class Devour : public IntruderFixture {
protected:
    static constexpr const char* DEVOURED = "devoured";
    static constexpr const char* SOLDIER_DEVOURED = "devoured Copy";

    // An archaeologist standing idle at (x, y), facing left, whose devour shows `death`.
    Actor* archaeologist(double x = 400, double y = 200, const char* death = "scared left") {
        Actor* a = place(ARCHAEOLOGIST, x, y);
        setField(a, DEVOURED, "_death", death);
        return a;
    }
    Actor* soldier(double x = 400, double y = 200) {
        Actor* s = place(SOLDIER, x, y);
        setField(s, SOLDIER_DEVOURED, "_death", "scared left");
        return s;
    }
    bool devoured(Actor* a) { return Script::asBoolean(field(a, DEVOURED, "_devoured")); }
    bool soldierDead(Actor* s) { return Script::asBoolean(field(s, SOLDIER_DEVOURED, "_dev")); }
    static bool samePicture(const platform::BitmapData& a, const platform::BitmapData& b) {
        const platform::Rectangle all{0, 0, static_cast<double>(a.width()), static_cast<double>(a.height())};
        return a.width() == b.width() && a.height() == b.height() && a.getPixels(all) == b.getPixels(all);
    }
};

// The monster reaches an intruder when both distances are strictly below the reach (33 for an
// archaeologist, 30 for a soldier) widened by the boulder's extra extent.
TEST_F(Devour, ReachIsStrictAndWidenedByTheBoulder) {
    struct Case {
        int type;
        double xPlus, yPlus, dx, dy;
        bool devoured;
    };
    const Case cases[] = {
        {ARCHAEOLOGIST, 0, 0, 32.9, 0, true},   {ARCHAEOLOGIST, 0, 0, 33, 0, false},
        {ARCHAEOLOGIST, 0, 0, 0, -32.9, true},  {ARCHAEOLOGIST, 0, 0, 0, 33, false},
        {ARCHAEOLOGIST, 10, 0, -42.9, 0, true}, {ARCHAEOLOGIST, 10, 0, 43, 0, false},
        {ARCHAEOLOGIST, 0, 16, 20, 48.9, true}, {ARCHAEOLOGIST, 0, 16, 20, 49, false},
        {SOLDIER, 0, 0, 29.9, 0, true},         {SOLDIER, 0, 0, 30, 0, false},
        {SOLDIER, 0, 0, 0, -29.9, true},        {SOLDIER, 4, 0, 33.9, 0, true},
    };
    enterLevel(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " plus (" << c.xPlus << ", " << c.yPlus
                                        << ") distance (" << c.dx << ", " << c.dy << ")");
        monsterAway();
        Actor* a = c.type == ARCHAEOLOGIST ? archaeologist() : soldier();
        ASSERT_NE(a, nullptr);
        monsterAt(a->getXCenter() + c.dx, a->getYCenter() + c.dy, c.xPlus, c.yPlus);
        frames(11);  // the archaeologist's devour task runs 100 ms after the step that reached him
        EXPECT_EQ(c.type == ARCHAEOLOGIST ? devoured(a) : soldierDead(a), c.devoured);
        monsterAway();
        Script::recycleActor(a);
        frame();
    }
}

// The devour of an archaeologist, counted from the task that finds him still within reach.
TEST_F(Devour, ArchaeologistTimeline) {
    enterLevel(3);
    Actor* a = archaeologist();
    const double x = a->getX(true), y = a->getY(true), xC = a->getXCenter(), yC = a->getYCenter();
    monsterAt(a->getXCenter() + 10, a->getYCenter());
    frame();  // the step that reaches him schedules the devour task
    struct Moment {
        int ms;  // after the reaching step
        bool devoured;
        double deaths;
        const char* animation;  // none: not looked at
        size_t decals;
        bool alive;
    };
    // The devour task's own tasks start counting in the step that schedules them, so they run
    // 390, 540 and 740 ms after the devour's step.
    const Moment timeline[] = {
        {90, false, 3, nullptr, 0, true},       {100, true, 3, "scared left", 0, true},
        {480, true, 3, "scared left", 0, true}, {490, true, 2, "gone", 0, true},
        {630, true, 2, "gone", 0, true},        {640, true, 2, "gone", 1, true},
        {830, true, 2, "gone", 1, true},        {840, true, 2, nullptr, 1, false},
    };
    int now = 0;
    for (const Moment& m : timeline) {
        SCOPED_TRACE(testing::Message() << m.ms << " ms");
        wait(m.ms - now);
        now = m.ms;
        EXPECT_EQ(devoured(a), m.devoured);
        EXPECT_EQ(attr("deaths"), platform::Value(m.deaths));
        if (m.animation) {
            EXPECT_EQ(a->getAnimation(), m.animation);
        }
        EXPECT_EQ(images("tile").size(), m.decals);
        EXPECT_EQ(a->isAlive(), m.alive);
    }
    EXPECT_TRUE(attr("deaths").isFloat()) << "\"deaths\" is written as a floating-point number";
    EXPECT_EQ(attr("devoured"), platform::Value(1));
    EXPECT_TRUE(attr("devoured").isInt());
    EXPECT_EQ(attr("death spot x"), platform::Value(xC));
    auto decals = images("tile");
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_DOUBLE_EQ(decals[0]->get_imgX(), std::trunc(x));
    EXPECT_DOUBLE_EQ(decals[0]->get_imgY(), std::trunc(y + 15));
    // The burst was made on him when he was devoured, its centre on his.
    ASSERT_FALSE(live(DEVOUR_EFFECT).empty());
    EXPECT_DOUBLE_EQ(live(DEVOUR_EFFECT).front()->getXCenter(), xC);
    EXPECT_DOUBLE_EQ(live(DEVOUR_EFFECT).front()->getYCenter(), yC);
    // The fast-deaths reset was bound to him and went with him: the count stays.
    wait(1000);
    EXPECT_EQ(attr("fast deaths"), platform::Value(1));
}

// The devour of a soldier happens in the step that reaches him; the game freezes 250 ms later
// until the freeze actor ends it, then his remains take his place.
TEST_F(Devour, SoldierTimeline) {
    enterLevel(3);
    setAttr("clear shader", 0);
    Actor* s = soldier();
    Actor* near = soldier(600, 250);  // within 230 x 100 of the victim: alerted
    Actor* far = soldier(640, 200);   // 240 away: not alerted
    Actor* body = place(BODY, 100, 100);
    const double x = s->getX(true), y = s->getY(true), xC = s->getXCenter(), yC = s->getYCenter();
    monsterAt(s->getXCenter(), s->getYCenter() + 5);
    frame();
    EXPECT_TRUE(soldierDead(s));
    EXPECT_EQ(attr("clear shader"), platform::Value(1));
    EXPECT_EQ(heardBy(body), std::vector<std::string>{"_customEvent_maw"});
    EXPECT_EQ(heardBy(near), std::vector<std::string>{"_customEvent_alert"});
    EXPECT_TRUE(heardBy(far).empty());
    EXPECT_EQ(s->getAnimation(), "scared left");
    ASSERT_EQ(live(DEVOUR_EFFECT).size(), 1u);
    EXPECT_DOUBLE_EQ(live(DEVOUR_EFFECT).front()->getXCenter(), xC) << "the burst on him";
    EXPECT_DOUBLE_EQ(live(DEVOUR_EFFECT).front()->getYCenter(), yC);
    monsterAway();
    wait(240);
    EXPECT_FALSE(zentrel::Engine::paused);
    EXPECT_TRUE(live(FREEZE).empty());
    wait(10);
    EXPECT_TRUE(zentrel::Engine::paused) << "the freeze starts 250 ms after the devour";
    EXPECT_EQ(live(FREEZE).size(), 1u);
    // While frozen the soldier's tasks wait; the freeze actor's own script ends the pause 300 ms
    // after it began. The step that froze the game did not count for them: 160 ms are left.
    wait(280);
    EXPECT_TRUE(zentrel::Engine::paused);
    EXPECT_EQ(attr("deaths"), platform::Value(3.0));
    EXPECT_TRUE(s->isAlive());
    frame();
    EXPECT_FALSE(zentrel::Engine::paused);
    EXPECT_TRUE(live(FREEZE).empty());
    wait(150);
    EXPECT_TRUE(s->isAlive());
    wait(10);
    EXPECT_FALSE(s->isAlive());
    EXPECT_EQ(attr("deaths"), platform::Value(2.0));
    ASSERT_EQ(live(REMAINS).size(), 1u);
    EXPECT_DOUBLE_EQ(live(REMAINS).front()->getX(true), x);
    EXPECT_DOUBLE_EQ(live(REMAINS).front()->getY(true), y);
}

// A soldier carries no archaeologist's patrol: his "devoured Copy" does not ask it for a death,
// which would log a warning in every step of every soldier.
TEST_F(Devour, ASoldierStandingByLogsNothing) {
    enterLevel(3);
    soldier();
    monsterAway();
    platform::LogCapture log;
    frames(50);
    EXPECT_FALSE(log.contains("does not exist"));
}

// A monster within reach for one step only: the task 100 ms later finds him out of reach by the
// latest distances.
TEST_F(Devour, ReachForOneStepOnlyDevoursNobody) {
    enterLevel(3);
    Actor* a = archaeologist();
    monsterAt(a->getXCenter(), a->getYCenter());
    frame();
    monsterAway();
    wait(200);
    EXPECT_FALSE(devoured(a));
    EXPECT_EQ(attr("devoured"), platform::Value(0));
    EXPECT_TRUE(live(DEVOUR_EFFECT).empty());
}

// Inside a boulder ("vorrimgravity" 2), or passing into one (1: its point is still that of the
// boulder it leaves, which may lie under a man the level keeps out of its reach), the monster
// devours no archaeologist; a soldier is still devoured, without the effect actor and the sound.
TEST_F(Devour, InsideABoulder) {
    enterLevel(3);
    setAttr("sound on", true);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "vorrimgravity " << mode);
        setAttr("vorrimgravity", mode);
        Actor* a = archaeologist(200, 200);
        monsterAt(a->getXCenter(), a->getYCenter());
        wait(200);
        EXPECT_FALSE(devoured(a));
        monsterAway();
        Script::recycleActor(a);
        frame();
    }
    setAttr("vorrimgravity", 2);
    frame();
    Actor* s = soldier(600, 200);
    monsterAt(s->getXCenter(), s->getYCenter());
    frame();
    EXPECT_TRUE(soldierDead(s));
    EXPECT_TRUE(live(DEVOUR_EFFECT).empty());
}

// A devour needs the Vorrim there. Its point stays where it was when it goes: swallowed by the
// teleport statue, carried between teleporters (its leading actor out of play, "vorrimgravity" back
// at 0), or passing into a boulder. An intruder at that point lives. From inside a boulder a
// soldier is still taken, an archaeologist is not.
TEST_F(Devour, ADevourNeedsTheVorrimThere) {
    struct Case {
        const char* what;
        int type;
        int mode;   // "vorrimgravity"
        bool gone;  // its leading actor out of play
        bool dies;
    };
    const Case cases[] = {
        {"an archaeologist, the Vorrim in the ground", ARCHAEOLOGIST, 0, false, true},
        {"an archaeologist, the Vorrim swallowed", ARCHAEOLOGIST, 0, true, false},
        {"an archaeologist, the Vorrim passing into a boulder", ARCHAEOLOGIST, 1, false, false},
        {"a soldier, the Vorrim in the ground", SOLDIER, 0, false, true},
        {"a soldier, the Vorrim between teleporters", SOLDIER, 0, true, false},
        {"a soldier, the Vorrim passing into a boulder", SOLDIER, 1, false, false},
        {"a soldier, the Vorrim inside a boulder", SOLDIER, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterLevel(3);
        setAttr("vorrimgravity", c.mode);
        Actor* a = c.type == ARCHAEOLOGIST ? archaeologist() : soldier();
        monsterAt(a->getXCenter() + 10, a->getYCenter());
        if (c.gone) leaderGone();
        wait(200);
        EXPECT_EQ(c.type == ARCHAEOLOGIST ? devoured(a) : soldierDead(a), c.dies);
        EXPECT_EQ(attr("devoured"), platform::Value(c.dies && c.type == ARCHAEOLOGIST ? 1 : 0));
        again();
    }
}

// A man over a possessed boulder is within its widened reach, and the devours that finds are put
// off while the monster is inside. Leaving it a cell away, the monster devours him only if it is
// within reach where it came out: a devour put off from inside the boulder must not take him.
TEST_F(Devour, LeavingABoulderUnderAManDevoursHimOnlyFromWhereItCameOut) {
    enterLevel(3);
    for (const bool cameOutNearHim : {false, true}) {
        SCOPED_TRACE(cameOutNearHim ? "came out beside him" : "came out a cell below");
        Actor* a = archaeologist(200, 200);
        setAttr("vorrimgravity", 2);
        monsterAt(a->getXCenter() + 10, a->getYCenter() + 30, 33, 0);  // a long boulder under him
        wait(300);
        ASSERT_FALSE(devoured(a));
        setAttr("vorrimgravity", 0);
        monsterAt(a->getXCenter(), a->getYCenter() + (cameOutNearHim ? 20 : 60));
        wait(200);
        EXPECT_EQ(devoured(a), cameOutNearHim);
        monsterAway();
        Script::recycleActor(a);
        frame();
    }
}

// A soldier devoured from inside a boulder has no burst to cover him: his type's own death shows
// him dying. From the devour on he never shows the picture he stood in, and the last he shows is
// that of his remains, which take his place: nowhere does he vanish between two frames.
TEST_F(Devour, ASoldierDevouredFromABoulderIsSeenToDie) {
    enterLevel(3);
    setAttr("vorrimgravity", 2);
    Actor* s = place(SOLDIER, 400, 200);
    frame();
    const auto standing = s->getCurrentImage();
    ASSERT_TRUE(standing);
    monsterAt(s->getXCenter() - 20, s->getYCenter());
    frame();
    ASSERT_TRUE(soldierDead(s));
    ASSERT_TRUE(live(DEVOUR_EFFECT).empty());
    monsterAway();
    std::shared_ptr<platform::BitmapData> last;
    int standingSteps = 0;
    for (int step = 0; step < 100 && s->isAlive(); ++step) {
        last = s->getCurrentImage();
        standingSteps += samePicture(*last, *standing);
        frame();
    }
    EXPECT_EQ(standingSteps, 0) << "steps he showed his standing picture after his devour";
    ASSERT_FALSE(s->isAlive());
    ASSERT_EQ(live(REMAINS).size(), 1u);
    EXPECT_TRUE(samePicture(*last, *live(REMAINS).front()->getCurrentImage())) << "he ends as his remains";
}

// Only the last archaeologist's devour ("deaths" exactly 1) darkens the scene, with the light round
// him, until he is removed at 750 ms; two devoured together while "deaths" is 2 show none.
struct OverlayCase {
    double deaths;
    int archaeologists;
    size_t overlays;
};
class LastKill : public Devour, public testing::WithParamInterface<OverlayCase> {};

TEST_P(LastKill, OverlayOnlyForTheLastArchaeologist) {
    const OverlayCase c = GetParam();
    enterLevel(c.deaths);
    std::vector<Actor*> victims;
    for (int i = 0; i < c.archaeologists; ++i) victims.push_back(archaeologist(400 + 4 * i, 200));
    monsterAt(victims[0]->getXCenter() + 2, victims[0]->getYCenter());
    wait(110);
    for (Actor* v : victims) EXPECT_TRUE(devoured(v));
    const auto dark = images("top");
    ASSERT_EQ(dark.size(), c.overlays);
    if (c.overlays) {
        EXPECT_DOUBLE_EQ(dark[0]->get_imgX(), -40);
        EXPECT_DOUBLE_EQ(dark[0]->get_imgY(), -40);
        const auto& pixels = dark[0]->img->bitmapData;
        EXPECT_EQ(pixels->width(), Script::getSceneWidth() + 80);
        EXPECT_EQ(pixels->height(), Script::getSceneHeight() + 80);
        // He dies in the light: no corner of him is more than half dark; a light away from him
        // would leave him black.
        Actor* v = victims[0];
        for (double x : {v->getX(), v->getX() + v->getWidth() - 1})
            for (double y : {v->getY(), v->getY() + v->getHeight() - 1})
                EXPECT_LT(pixels->getPixel32(static_cast<int>(x) + 40, static_cast<int>(y) + 40) >> 24, 0x80u)
                    << "at (" << x << ", " << y << ")";
        EXPECT_EQ(pixels->getPixel32(static_cast<int>(v->getXCenter()) + 40 + 64,
                                     static_cast<int>(v->getYCenter()) + 40) >>
                      24,
                  0xFFu)
            << "dark two cells beside him";
    }
    wait(750);
    EXPECT_TRUE(images("top").empty());
}

INSTANTIATE_TEST_SUITE_P(Deaths, LastKill,
                         testing::Values(OverlayCase{1, 1, 1}, OverlayCase{2, 2, 0}, OverlayCase{3, 1, 0}),
                         [](const testing::TestParamInfo<OverlayCase>& info) {
                             return "Deaths" + std::to_string(static_cast<int>(info.param.deaths)) +
                                    "Devoured" + std::to_string(info.param.archaeologists);
                         });

// A devour without a death animation leaves his animation as it was.
TEST_F(Devour, NoDeathAnimationKeepsTheCurrentOne) {
    enterLevel(3);
    Actor* a = archaeologist(400, 200, "");
    const std::string before = a->getAnimation();
    monsterAt(a->getXCenter(), a->getYCenter());
    wait(110);
    EXPECT_TRUE(devoured(a));
    EXPECT_EQ(a->getAnimation(), before);
}

// A boulder falling on an intruder crushes him where he stands: he stays, at rest, and the
// counts follow; a second hit does nothing.
TEST_F(Devour, CrushFromAbove) {
    struct Case {
        int type;
        const char* animation;
        int crushed;    // the level's crush count afterwards
        size_t decals;  // blood on the layer "tile"
        bool kill;      // "kill" set for 2 s
        int fastDeaths;
    };
    const Case cases[] = {{ARCHAEOLOGIST, "crushed right", 1, 1, true, 1},
                          {SOLDIER, "crushed", 0, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        enterLevel(3);
        Script::setGravity(0, 30);
        // He stands on the floor of row 10.
        for (int col = 0; col < 27; ++col) Script::setTileAt(10, col, 1, "tile", 64, 0);
        Actor* victim = place(c.type, 400, 288);
        Actor* boulder = place(29, victim->getXCenter() - 16, 288 - 36, true);
        ASSERT_NE(boulder, nullptr);
        for (int i = 0; i < 100 && attr("deaths") == platform::Value(3); ++i) frame();
        EXPECT_EQ(attr("deaths"), platform::Value(2.0)) << "the boulder lands on him";
        EXPECT_TRUE(victim->isAlive());
        EXPECT_EQ(victim->getAnimation(), c.animation);
        EXPECT_EQ(attr("crushed"), platform::Value(c.crushed));
        EXPECT_EQ(images("tile").size(), c.decals);
        EXPECT_EQ(Script::asBoolean(attr("kill")), c.kill);
        EXPECT_EQ(attr("fast deaths"), platform::Value(c.fastDeaths));
        EXPECT_DOUBLE_EQ(victim->getXVelocity(), 0);
        // Further contacts of the resting boulder change nothing.
        wait(1000);
        EXPECT_EQ(attr("deaths"), platform::Value(2.0));
        EXPECT_EQ(attr("fast deaths"), platform::Value(0)) << "the reset runs: he is still there";
        wait(1000);
        EXPECT_FALSE(Script::asBoolean(attr("kill")));
        again();
    }
}

// A boulder rolling into an archaeologist's side crushes him only while its "attach" reports it
// moving, which it does from 100 ms after it started to roll: one set rolling right beside him
// touches him first and pushes him along until then. The side it hits picks the animation.
TEST_F(Devour, CrushFromTheSide) {
    struct Case {
        double from;          // the boulder's start, left (-) or right (+) of him
        bool crushedAtTouch;  // it has rolled 100 ms when it reaches him
        const char* animation;
    };
    const Case cases[] = {{-80, true, "crushed right"},
                          {80, true, "crushed left"},
                          {-28, false, "crushed right"},
                          {28, false, "crushed left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from);
        enterLevel(3);
        Actor* victim = archaeologist();
        const double x = victim->getX(false);
        Actor* boulder = place(29, victim->getXCenter() - 16 + c.from, victim->getY(true));
        boulder->setXVelocity(c.from < 0 ? 20 : -20);
        int steps = 0;
        for (; steps < 50 && !devoured(victim) && victim->getX(false) == x; ++steps) frame();
        ASSERT_LT(steps, 50) << "the boulder reaches him";
        EXPECT_EQ(devoured(victim), c.crushedAtTouch);
        EXPECT_EQ(Script::asBoolean(boulder->getValue("attach", "_moving")), c.crushedAtTouch);
        EXPECT_EQ(attr("deaths"), c.crushedAtTouch ? platform::Value(2.0) : platform::Value(3));
        for (steps = 0; steps < 30 && !devoured(victim); ++steps) frame();
        EXPECT_TRUE(images("tile").empty()) << "a side crush stamps no blood";
        wait(300);
        EXPECT_TRUE(devoured(victim));
        EXPECT_EQ(attr("deaths"), platform::Value(2.0));
        EXPECT_EQ(attr("crushed"), platform::Value(1));
        EXPECT_EQ(victim->getAnimation(), c.animation);
        EXPECT_FALSE(Script::asBoolean(attr("kill")));
        again();
    }
}

// The tall and long boulders carry no "attach" and report no rolling: one pressed against an
// archaeologist's side neither crushes him nor has his "devoured" ask it for "attach", which would
// log a warning in every step of the touch.
TEST_F(Devour, ATallOrLongBoulderAgainstHisSideLogsNothing) {
    for (const int type : {35, 43}) {
        for (const double side : {-1.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "boulder type " << type << " from " << side);
            enterLevel(3);
            Actor* victim = archaeologist();
            Actor* boulder = place(type, victim->getXCenter(), victim->getY(true));
            boulder->setX(side < 0 ? victim->getX(false) - boulder->getWidth() - 6
                                   : victim->getX(false) + victim->getWidth() + 6,
                          false, true);
            const double before = victim->getXCenter();
            platform::LogCapture log;
            for (int i = 0; i < 50; ++i) {
                boulder->setXVelocity(side < 0 ? 5 : -5);
                frame();
            }
            EXPECT_GT((victim->getXCenter() - before) * -side, 5) << "the boulder pushes him along";
            EXPECT_FALSE(devoured(victim));
            EXPECT_FALSE(log.contains("does not exist")) << (log.texts().empty() ? "" : log.texts().front());
            again();
        }
    }
}

// The crush sound goes to channel 3 at volume 0.7 only while "sound on" is set.
TEST_F(Devour, CrushSoundOnlyWithSoundOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        enterLevel(3);
        setAttr("sound on", on);
        Script::setGravity(0, 30);
        Actor* victim = place(ARCHAEOLOGIST, 400, 300);
        place(29, victim->getXCenter() - 16, 300 - 36, true);
        for (int i = 0; i < 100 && attr("deaths") == platform::Value(3); ++i) frame();
        ASSERT_EQ(attr("deaths"), platform::Value(2.0));
        EXPECT_DOUBLE_EQ(engine->channels[3]->volume, on ? 0.7 : 1.0);
        again();
    }
}

// A soldier reached while the monster is captured is not devoured; the monster below him still
// makes him shoot down in every step.
TEST_F(Devour, SoldierShootsDownOrIsSpared) {
    struct Case {
        bool captured;
        double skinBelow;  // "skin y" below his centre
        bool devoured;
        size_t shootdowns;  // over 5 steps
    };
    const Case cases[] = {
        {false, 16, true, 0}, {false, 16.5, false, 5}, {true, 0, false, 0}, {true, 17, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "captured " << c.captured << ", skin " << c.skinBelow << " below");
        enterLevel(3);
        setAttr("captured", c.captured);
        Actor* s = soldier();
        setAttr("skin y", s->getYCenter() + c.skinBelow);
        monsterAt(s->getXCenter(), s->getYCenter());
        frames(5);
        EXPECT_EQ(soldierDead(s), c.devoured);
        size_t shootdowns = 0;
        for (const std::string& m : heardBy(s)) shootdowns += m == "_customEvent_shootdown";
        EXPECT_EQ(shootdowns, c.shootdowns);
        again();
    }
}

// Under his feet he fires down only where his shot can meet the Vorrim's body: a shot stops at
// the surface and meets a body within touch of it. Deeper, the pair would burst on the rock, and
// he never fires again: a Vorrim waiting there would spend his shots for nothing.
TEST_F(Devour, ASoldierFiresDownOnlyWhereHisShotCanMeetTheVorrim) {
    struct Case {
        double depth;  // the skin's centre below the surface he stands on
        bool fires;
    };
    const Case cases[] = {{4, true}, {12, true}, {14, true}, {17, false}, {28, false}};
    constexpr int FLOOR_ROW = 12;
    constexpr double SURFACE = FLOOR_ROW * 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skin " << c.depth << " below the surface");
        enterLevel(3);
        for (int row : {FLOOR_ROW, FLOOR_ROW + 1})
            for (int col = 10; col < 17; ++col) Script::setTileAt(row, col, 1, "tile", 64, 0);
        Actor* s = soldier(400, SURFACE - 32);
        setAttr("skin x", s->getXCenter());
        setAttr("skin y", SURFACE + c.depth);
        monsterAt(s->getXCenter(), s->getYCenter());
        frames(5);
        size_t shootdowns = 0;
        for (const std::string& m : heardBy(s)) shootdowns += m == "_customEvent_shootdown";
        EXPECT_EQ(shootdowns > 0, c.fires);
        EXPECT_FALSE(soldierDead(s));
        again();
    }
}

// A kill while "deaths" holds no number counts down from 0 and says so, naming the intruder; the
// level flow then finds it below 1 as after any last kill.
TEST_F(Devour, KillWithoutADeathsCount) {
    for (const platform::Value& deaths : {platform::Value(), platform::Value("three")}) {
        enterLevel(3);
        setAttr("deaths", deaths);
        Actor* a = archaeologist();
        monsterAt(a->getXCenter(), a->getYCenter());
        log.clear();
        wait(500);
        EXPECT_EQ(attr("deaths"), platform::Value(-1.0));
        EXPECT_TRUE(
            log.contains("Actor " + std::to_string(a->ID) + " of type 12: \"deaths\" holds no number"));
        again();
    }
}

// Without a freeze actor to end it the game is not frozen: the level goes on.
TEST_F(Devour, NoFreezeWithoutTheFreezeActor) {
    enterLevel(3);
    auto* slot = zentrel::Data::get().resources.find(FREEZE);
    ASSERT_TRUE(slot && *slot);
    auto withheld = std::move(*slot);
    Actor* s = soldier();
    monsterAt(s->getXCenter(), s->getYCenter());
    frame();
    monsterAway();
    wait(260);
    EXPECT_FALSE(zentrel::Engine::paused);
    EXPECT_TRUE(log.contains("No freeze actor"));
    wait(150);
    EXPECT_FALSE(s->isAlive());
    EXPECT_EQ(attr("deaths"), platform::Value(2.0));
    *slot = std::move(withheld);
}

// A guard and a drone carry "devoured" without the archaeologist's patrol: it does not ask after
// that patrol (which would log a warning every step). Once crushed or devoured they are dead, and
// their own minds, the patrol and the wandering, are off: the guard walks no more, even beyond
// the ends of its stretch, and the drone never sets off again.
TEST_F(Devour, DeadGuardsAndDronesStayStill) {
    struct Case {
        const char* what;
        int type;
        const char* mind;
        bool crushed;  // else devoured
    };
    const Case cases[] = {
        {"crushed guard", 188, "Design 53", true},
        {"devoured guard", 188, "Design 53", false},
        {"crushed drone", 184, "NPC Wander AI", true},
        {"devoured drone", 184, "NPC Wander AI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterLevel(3);
        monsterAway();
        Actor* a = place(c.type, 400, 200);
        Actor* boulder = place(29, 100, 100);
        log.clear();
        frames(20);
        EXPECT_FALSE(log.contains("Behavior does not exist")) << log.texts().front();
        EXPECT_TRUE(a->isBehaviorEnabled(c.mind));
        if (c.crushed) {
            zentrel::Collision hit;
            hit.thisActor = a;
            hit.otherActor = boulder;
            hit.thisFromTop = true;
            hit.otherFromBottom = true;
            zentrel::Engine::invokeListeners(a->collisionListeners, hit);
        } else {
            monsterAt(a->getXCenter() + 10, a->getYCenter());
            frames(11);
            monsterAway();
        }
        ASSERT_TRUE(devoured(a));
        EXPECT_FALSE(a->isBehaviorEnabled(c.mind));
        if (c.crushed) {
            a->setX(700);  // beyond the guard's stretch
            wait(9000);    // longer than a drone's longest wait
            EXPECT_EQ(a->getXVelocity(), 0);
            EXPECT_EQ(a->getYVelocity(), 0);
            EXPECT_EQ(a->getAnimation(), "crushed right");
        } else {
            EXPECT_EQ(a->getAnimation(), "devoured") << "the death the type names";
            wait(400);
            EXPECT_EQ(a->getAnimation(), "gone");
            wait(400);
            EXPECT_FALSE(a->isAlive());
        }
        again();
    }
}

}  // namespace
