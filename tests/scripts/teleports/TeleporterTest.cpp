// The teleporters: a release over the one the Vorrim stands on (its point strictly within 20
// pixels of the centre) sends the Vorrim away, and the next release over any teleporter brings
// it back there; a teleporter that sent the Vorrim sends none for 800 ms. It opens when the
// pointer comes over it, warps 900 ms later and closes when the pointer leaves; its chime sounds
// at most once a second.

#include <string>
#include <vector>

#include "TeleportFixture.h"

namespace {

using gamerules::TeleportFixture;
using platform::Value;
using zentrel::Actor;

class Teleporter : public TeleportFixture {
protected:
    // Two teleporters on the ground row, the Vorrim standing on the first with its point on
    // (x, y) from the first one's centre.
    void twoTeleporters(double dx = 0, double dy = 0) {
        start();
        a = place(TELEPORTER, 96, 192);
        b = place(TELEPORTER, 640, 192);
        ASSERT_TRUE(a && b);
        vorrimActors(a->getXCenter() + dx, a->getYCenter() + dy);
        setAttr("can teleport", false);
        hover(-100, -100);
    }
    // The pointer onto the teleporter's centre and a click there.
    void clickOn(Actor* t) { click(t->getXCenter(), t->getYCenter()); }
    bool sending(Actor* t) { return isTrue(field(t, TELEPORTER_BEHAVIOR, "_teleporting")); }

    Actor* a = nullptr;
    Actor* b = nullptr;
};

// The teleporter is hit by the pointer over its picture: it gets the mouse states with no
// collision shape of its own.
TEST_F(Teleporter, ReceivesThePointer) {
    start();
    Actor* t = place(TELEPORTER, 96, 192);
    std::vector<int> states;
    zentrel::Script watcher;
    watcher.addMouseOverActorListener(t, [&states](int state, auto&) { states.push_back(state); });
    hover(50, 150);
    hover(100, 200);
    press(100, 200);
    frames(2);
    release(100, 200);
    frame();
    pointer(200, 300);
    frames(3);
    EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 1, 3, 4, 5, 2, -1, 0}));
}

TEST_F(Teleporter, AReleaseOverItSendsAwayTheVorrimStandingOnIt) {
    struct Case {
        double dx, dy;
        bool departs;
    };
    const Case cases[] = {{0, 0, true},   {19.9, -19.9, true}, {-19, 19, true},
                          {20, 0, false}, {0, -20, false},     {19, 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "the Vorrim (" << c.dx << ", " << c.dy << ") from its centre");
        again();
        twoTeleporters(c.dx, c.dy);
        forgetSounds();
        clickOn(a);
        EXPECT_EQ(sending(a), c.departs);
        EXPECT_EQ(attr("teleporting"), Value(c.departs));
        EXPECT_EQ(played(PASSAGE), c.departs);
        EXPECT_EQ(live(VORRIM).empty(), c.departs);
        if (c.departs) {
            EXPECT_EQ(attr("vorrimgravity"), Value(1));
            EXPECT_EQ(live(SKIN).size(), 1u) << "the bodies are left to unspawn";
            EXPECT_EQ(live(HIDDEN_SKIN).size(), 2u);
        } else {
            EXPECT_EQ(attr("vorrimgravity"), Value(0));
        }
        EXPECT_FALSE(sending(b));
    }
}

// The Vorrim in transit comes out of the teleporter clicked next, snapped to the grid, with two
// visible bodies on its corner; the leader's own steering has no "Follow the Mouse Copy" speed
// to take, and nothing warns of it.
TEST_F(Teleporter, TheNextReleaseOverATeleporterBringsTheVorrimOut) {
    twoTeleporters();
    clickOn(a);
    ASSERT_EQ(attr("teleporting"), Value(true));
    wait(300);
    // Off the grid: the leader comes out on the nearest grid point, the bodies on the corner.
    b->setX(650.4);
    b->setY(185.6);
    struct Made {
        Actor* actor;
        double x, y;
    };
    std::vector<Made> made;
    zentrel::Script watcher;
    for (int type : {VORRIM, SKIN, HIDDEN_SKIN})
        watcher.addWhenTypeGroupCreatedListener(zentrel::Script::getActorType(type),
                                                [&made](Actor* m, auto&) {
                                                    made.push_back({m, m->getX(), m->getY()});
                                                });
    log.clear();
    forgetSounds();
    clickOn(b);
    EXPECT_EQ(attr("teleporting"), Value(false));
    EXPECT_TRUE(played(PASSAGE));
    ASSERT_EQ(made.size(), 3u);
    const int types[] = {VORRIM, SKIN, SKIN};
    const double xs[] = {640, 650, 650}, ys[] = {192, 186, 186};
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("actor " + std::to_string(i) + " made");
        EXPECT_EQ(made[i].actor->typeID, types[i]);
        EXPECT_EQ(made[i].x, xs[i]);
        EXPECT_EQ(made[i].y, ys[i]);
    }
    EXPECT_EQ(field(made[1].actor, FOLLOWER, "_Speed"), Value(300));
    EXPECT_EQ(field(made[2].actor, FOLLOWER, "_Speed"), Value(330));
    for (const std::string& t : log.texts())
        EXPECT_EQ(t.find("Behavior does not exist"), std::string::npos) << t;
    EXPECT_FALSE(sending(b));
}

// The teleporter the Vorrim left brings it back when clicked again; for 800 ms after sending
// it sends none, even with the Vorrim on it, and "vorrimgravity" is 1 until then; "can
// teleport" comes 3 s after that.
TEST_F(Teleporter, ItSendsNoneFor800msAfterSending) {
    twoTeleporters();
    clickOn(a);  // two frames: the release is the second
    ASSERT_TRUE(sending(a));
    clickOn(a);
    EXPECT_EQ(attr("teleporting"), Value(false)) << "back out of the same teleporter";
    ASSERT_EQ(live(VORRIM).size(), 1u);
    vorrimAt(a->getXCenter(), a->getYCenter());
    clickOn(a);
    EXPECT_EQ(attr("teleporting"), Value(false)) << "still locked";
    frames(74);  // 780 ms after the departure's release
    EXPECT_TRUE(sending(a));
    EXPECT_EQ(attr("vorrimgravity"), Value(0)) << "the new leader set it";
    frames(4);
    EXPECT_FALSE(sending(a));
    EXPECT_EQ(attr("vorrimgravity"), Value(0));
    EXPECT_EQ(attr("can teleport"), Value(false));
    wait(2960);  // 3780 ms
    EXPECT_EQ(attr("can teleport"), Value(false));
    frames(4);
    EXPECT_EQ(attr("can teleport"), Value(true));
    vorrimAt(a->getXCenter(), a->getYCenter());
    clickOn(a);
    EXPECT_EQ(attr("teleporting"), Value(true)) << "unlocked";
}

// Alone after a departure, "vorrimgravity" stays 1 for 800 ms and is 0 again after.
TEST_F(Teleporter, TheVorrimIsGoneFor800ms) {
    twoTeleporters();
    clickOn(a);
    ASSERT_TRUE(sending(a));
    frames(79);
    EXPECT_EQ(attr("vorrimgravity"), Value(1));
    frames(2);
    EXPECT_EQ(attr("vorrimgravity"), Value(0));
    wait(50);
    EXPECT_TRUE(live(SKIN).empty()) << "the bodies unspawned meanwhile";
    EXPECT_EQ(attr("teleporting"), Value(true)) << "still in transit";
}

// Entering: "spawn", then "warp" 900 ms later while it still shows "spawn"; leaving: "close"
// at once; the chime at most once a second.
TEST_F(Teleporter, ItOpensWarpsAndClosesWithThePointer) {
    start();
    Actor* t = place(TELEPORTER, 96, 192);
    hover(0, 0);
    forgetSounds();
    hover(110, 210);
    EXPECT_EQ(t->getAnimation(), "spawn");
    EXPECT_TRUE(played(CHIME));
    wait(890);
    EXPECT_EQ(t->getAnimation(), "spawn");
    frames(2);
    EXPECT_EQ(t->getAnimation(), "warp");
    hover(0, 0);
    EXPECT_EQ(t->getAnimation(), "close");

    // In again within the second of the last chime: open, no chime; out before the warp.
    forgetSounds();
    hover(110, 210);
    EXPECT_EQ(t->getAnimation(), "spawn");
    EXPECT_FALSE(played(CHIME)) << "chimed less than a second ago";
    wait(400);
    hover(0, 0);
    EXPECT_EQ(t->getAnimation(), "close");
    wait(600);
    EXPECT_EQ(t->getAnimation(), "close") << "the warp is for an open teleporter only";
    // A second after the last chime it chimes again.
    forgetSounds();
    hover(110, 210);
    EXPECT_TRUE(played(CHIME));
    EXPECT_EQ(t->getAnimation(), "spawn");
}

// "teleporting" set by any teleporter: a release over another one, the Vorrim nowhere near,
// brings it out there; nothing in transit and the Vorrim away, a release does nothing.
TEST_F(Teleporter, ReleasesWithoutTheVorrimOnItDoNothing) {
    twoTeleporters();
    forgetSounds();
    clickOn(b);
    EXPECT_FALSE(played(PASSAGE));
    EXPECT_EQ(attr("teleporting"), Value(false));
    EXPECT_EQ(live(VORRIM).size(), 1u);
    EXPECT_FALSE(sending(b));
}

// One release does one deed. A click on a teleporter beside a possessed boulder lets the Vorrim
// out of the boulder onto that teleporter, and no more: it is not sent away by the same release,
// and the next click on the teleporter sends it.
TEST_F(Teleporter, AReleaseThatLetsTheVorrimOutOfABoulderDoesNothingElse) {
    start();
    // A boulder at rest on the ground row, a teleporter in the ground beside it, a cell down.
    Actor* boulder = zentrel::Script::createRecycledActor(
        zentrel::Script::getActorType(scripts::types::BOULDER), 192, 161, zentrel::Script::FRONT);
    Actor* t = place(TELEPORTER, 224, 192);
    ASSERT_TRUE(boulder && t);
    frames(20);
    possess(boulder);
    hover(t->getXCenter(), t->getYCenter());
    clickOn(t);
    EXPECT_EQ(boulder->getValue("attach", "_startfollow"), Value(0)) << "out of the boulder";
    ASSERT_EQ(live(VORRIM).size(), 1u);
    EXPECT_EQ(attr("teleporting"), Value(false));
    EXPECT_FALSE(sending(t));

    clickOn(t);
    EXPECT_EQ(attr("teleporting"), Value(true)) << "the next release sends it";
}

}  // namespace
