// The stock movement behaviours on the real engine: 4 Way Movement's axis preference, diagonal
// stop and idle animations, the two horizontal movements with their held line, move events and
// turn animations, the turning variant's randomizer, and Face the Mouse's angle.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "StockFixture.h"
#include "scripts/stock/Design_12_12_FacetheMouse.h"
#include "scripts/stock/Design_17_17_2WayHorizontalMovementWithTurn.h"
#include "scripts/stock/Design_57_57_4WayMovement.h"
#include "scripts/stock/Design_62_62_2WayHorizontalMovement.h"

namespace {

using platform::Value;
using scripts::Design_12_12_FacetheMouse;
using scripts::Design_17_17_2WayHorizontalMovementWithTurn;
using scripts::Design_57_57_4WayMovement;
using scripts::Design_62_62_2WayHorizontalMovement;
using zentrel::Actor;

// The behaviour ids, the same numbers as in the class names of the headers. Two tests loop over
// them to put different behaviours through the same steps.
constexpr int kFourWay = 57, kTwoWay = 62, kTurning = 17, kFace = 12;
// No test here sets "Speed", so the walking speeds expected below rest on the behaviours' default.
// If that default changes, this number has to change with it.
constexpr double kSpeed = 30;  // the default "Speed"

// Puts the scripts on actors in a plain scene and drives them one step at a time: a test sets the
// keys or sends an event, runs a frame, then reads velocity and animation. Keys go through
// setKeys, which remembers what is down, so a test names the whole set it wants and not the
// changes.
class StockMovement : public gamerules::StockFixture {
protected:
    void SetUp() override { enterPlain(); }
    // Runs also after a failed ASSERT has left a test early, so keys still down are released here,
    // before the base fixture is torn down. Only keys pressed through setKeys are known to it; a
    // test that calls hold itself must call letGo itself.
    void TearDown() override {
        setKeys("");
        StockFixture::TearDown();
    }

    // Holds exactly the controls of `keys` ("U", "D", "L", "R") from the next step on.
    void setKeys(const std::string& keys) {
        static const std::pair<char, const char*> controls[] = {
            {'U', "up"}, {'D', "down"}, {'L', "left"}, {'R', "right"}};
        // Goes through the table and not through the string, so the order of the letters means
        // nothing: "RD" and "DR" both press down before right. Which key came first can only be
        // told by holding it in an earlier step.
        for (const auto& [k, control] : controls) {
            // Only changes are sent on. Going from "R" to "RD" presses down and leaves right held,
            // with no second press.
            const bool want = keys.find(k) != std::string::npos, had = held.count(k) > 0;
            if (want && !had) hold(control);
            if (!want && had) letGo(control);
            if (want)
                held.insert(k);
            else
                held.erase(k);
        }
    }
    // The letters of the controls now down, kept in step with hold and letGo by setKeys alone.
    std::set<char> held;

    // Makes an actor with all four controls and all eight animations set. It shows "start", which
    // is none of the behaviour's animations, so a test can tell a picture left alone from one the
    // behaviour chose.
    Actor* fourWayActor(bool diagonalStop = false) {
        Actor* a = plain();
        gamerules::giveAnimations(
            a, {"start", "up", "up idle", "down", "down idle", "left", "left idle", "right", "right idle"});
        gamerules::showAt(a, "start", 400, 200);
        auto* s = attachNamed<Design_57_57_4WayMovement>(a, kFourWay,
                                                         {{"Up Control", "up"},
                                                          {"Down Control", "down"},
                                                          {"Left Control", "left"},
                                                          {"Right Control", "right"},
                                                          {"Diagonal Stop", diagonalStop ? "true" : "false"},
                                                          {"Up Animation", "up"},
                                                          {"Up Animation (Idle)", "up idle"},
                                                          {"Down Animation", "down"},
                                                          {"Down Animation (Idle)", "down idle"},
                                                          {"Left Animation", "left"},
                                                          {"Left Animation (Idle)", "left idle"},
                                                          {"Right Animation", "right"},
                                                          {"Right Animation (Idle)", "right idle"}});
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(s);
        return a;
    }
};

// One frame of a key sequence. The keys are the full set held, not the ones added, so an empty
// string lets everything go.
struct KeyStep {
    const char* keys;  // held in this step
    double vx, vy;     // velocities after it
    const char* animation;
};

// With two axes held, the one added last wins, and vertical wins when both start together. Each
// case gets a new actor, because the choice depends on the steps before it.
TEST_F(StockMovement, FourWayAxisPreferenceAndDiagonalStop) {
    struct Case {
        const char* what;
        bool diagonalStop;
        std::vector<KeyStep> steps;
    };
    const double S = kSpeed;
    // The fourth case shows that the preference is not fixed: L gives (-30, 0), LU gives (0, -30),
    // L alone goes left again, and U added once more goes up again. With the diagonal stop, R then
    // RD gives (0, 0) and "right idle", the idle of the last walk; UL from the start has no last
    // walk, so "start" stays.
    const Case cases[] = {
        {"right and down from the start: down", false, {{"RD", 0, S, "down"}}},
        {"right, then down added: down", false, {{"R", S, 0, "right"}, {"RD", 0, S, "down"}}},
        {"down, then right added: right", false, {{"D", 0, S, "down"}, {"DR", S, 0, "right"}}},
        {"left, up added, left alone, up again",
         false,
         {{"L", -S, 0, "left"}, {"LU", 0, -S, "up"}, {"L", -S, 0, "left"}, {"LU", 0, -S, "up"}}},
        {"up, left added, up released, up added again",
         false,
         {{"U", 0, -S, "up"}, {"UL", -S, 0, "left"}, {"L", -S, 0, "left"}, {"LU", 0, -S, "up"}}},
        {"opposites cancel", false, {{"LR", 0, 0, "start"}, {"UD", 0, 0, "start"}, {"LRU", 0, -S, "up"}}},
        {"diagonal stop: two axes halt, idle of the way it went",
         true,
         {{"R", S, 0, "right"}, {"RD", 0, 0, "right idle"}, {"D", 0, S, "down"}, {"DL", 0, 0, "down idle"}}},
        {"diagonal stop from the start keeps the picture", true, {{"UL", 0, 0, "start"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = fourWayActor(c.diagonalStop);
        int n = 0;
        for (const KeyStep& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(++n) + " holding " + s.keys);
            setKeys(s.keys);
            frame();
            EXPECT_DOUBLE_EQ(a->getXVelocity(), s.vx);
            EXPECT_DOUBLE_EQ(a->getYVelocity(), s.vy);
            EXPECT_EQ(a->getAnimation(), s.animation);
        }
        // Everything is let go before the next case. Otherwise setKeys would take a key shared
        // with that case as already held and send no press for it.
        setKeys("");
        frame();
        retire(a);
    }
}

TEST_F(StockMovement, FourWayIdleAnimationsAndStopTurning) {
    struct Case {
        const char* keys;
        const char* walk;
        const char* idle;
    };
    const Case cases[] = {{"U", "up", "up idle"},
                          {"D", "down", "down idle"},
                          {"L", "left", "left idle"},
                          {"R", "right", "right idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Actor* a = fourWayActor();
        // The spin is set before any key is down, so the first frame shows that standing leaves it
        // alone and the next one that a walk clears it.
        a->setAngularVelocity(2);
        frame();
        EXPECT_DOUBLE_EQ(a->getAngularVelocity(), 2) << "no move: the spin is not touched";
        EXPECT_EQ(a->getAnimation(), "start") << "standing, in none of its walks";
        setKeys(c.keys);
        frame();
        EXPECT_EQ(a->getAnimation(), c.walk);
        EXPECT_EQ(a->getAngularVelocity(), 0) << "moving stops the spin";
        setKeys("");
        frame();
        EXPECT_EQ(a->getXVelocity(), 0);
        EXPECT_EQ(a->getYVelocity(), 0);
        EXPECT_EQ(a->getAnimation(), c.idle);
        // A second step without keys: the idle animation must not give way to another once the
        // actor already stands.
        frame();
        EXPECT_EQ(a->getAnimation(), c.idle) << "stays idle";
        retire(a);
    }
}

// A move event sent between two steps acts in the next step and is used up by it, so the velocity
// is there for one frame and gone in the one after.
TEST_F(StockMovement, MoveEventsCountForOneStepWithTheControlsOff) {
    struct Case {
        int behavior;
        const char* name;
        const char* event;
        double vx, vy;
    };
    const Case cases[] = {
        {kFourWay, "4 Way Movement", "_customEvent_MoveUp", 0, -kSpeed},
        {kFourWay, "4 Way Movement", "_customEvent_MoveDown", 0, kSpeed},
        {kFourWay, "4 Way Movement", "_customEvent_MoveLeft", -kSpeed, 0},
        {kFourWay, "4 Way Movement", "_customEvent_MoveRight", kSpeed, 0},
        {kTwoWay, "2 Way Horizontal Movement", "_customEvent_MoveLeft", -kSpeed, 0},
        {kTwoWay, "2 Way Horizontal Movement", "_customEvent_MoveRight", kSpeed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.event);
        Actor* a = plain();
        gamerules::giveAnimations(a, {"start"});
        gamerules::showAt(a, "start", 400, 200);
        // Cleared just before attaching, so that the count below covers only what the behaviour
        // logs as it starts.
        log.clear();
        ASSERT_TRUE(attachTo<zentrel::Script>(
            a, c.behavior, valuesOf(c.behavior, {{"Use Controls", "false"}, {"Use Animations", "false"}})));
        EXPECT_EQ(log.texts().size(), 0u) << "controls and animations off: nothing to check";
        // Held through all three frames. In the MoveRight cases a key that counted would pull
        // against the event, and in the others it would keep the actor moving after its one step.
        // It bypasses setKeys, hence the letGo at the end.
        hold("left");  // the controls are off: no key counts
        frame();
        EXPECT_EQ(a->getXVelocity(), 0);
        // The event is addressed by the behaviour's display name and returns null. Nothing is read
        // from the actor until a frame has run, as the move is turned into velocity in the step.
        EXPECT_TRUE(a->say(c.name, c.event, {}).isNull());
        frame();
        EXPECT_DOUBLE_EQ(a->getXVelocity(), c.vx);
        EXPECT_DOUBLE_EQ(a->getYVelocity(), c.vy);
        frame();
        EXPECT_EQ(a->getXVelocity(), 0) << "one step only";
        EXPECT_EQ(a->getYVelocity(), 0);
        letGo("left");
        retire(a);
    }
}

TEST_F(StockMovement, BadControlsAndAnimationsAreLoggedAndPlayGoesOn) {
    Actor* a = plain();
    gamerules::giveAnimations(a, {"start", "left"});
    gamerules::showAt(a, "start", 400, 200);
    // The settings below mix good entries with three kinds of bad ones: left out, naming a control
    // the game does not define, and naming an animation the sprite lacks. Each must give its own
    // message, once, without spoiling the good ones.
    log.clear();
    // No up control, a control the game does not define, animations the sprite lacks or none.
    auto* s = attachNamed<Design_57_57_4WayMovement>(a, kFourWay,
                                                     {{"Down Control", "jump"},
                                                      {"Left Control", "left"},
                                                      {"Right Control", "right"},
                                                      {"Left Animation", "left"},
                                                      {"Right Animation", "walk right"}});
    ASSERT_TRUE(s);
    // Ties each message to this behaviour and this actor, so a line about something else cannot
    // satisfy the counts.
    const std::string who = "\"4 Way Movement\" on actor " + std::to_string(a->getID()) + " (type 10)";
    EXPECT_EQ(logged({who, "\"Up Control\" names no control"}), 1u);
    EXPECT_EQ(logged({who, "\"Down Control\"", "\"jump\"", "does not define"}), 1u);
    EXPECT_EQ(logged({who, "\"Right Animation\"", "\"walk right\"", "its sprite lacks"}), 1u);
    EXPECT_EQ(logged({who, "\"Up Animation (Idle)\" names no animation"}), 1u);
    EXPECT_EQ(logged({"\"Left Control\""}), 0u);
    EXPECT_EQ(logged({"\"Left Animation\" names"}), 0u);
    EXPECT_TRUE(s->_UpControl.isNull()) << "unset, as the data left it";

    setKeys("R");
    frame();
    EXPECT_DOUBLE_EQ(a->getXVelocity(), kSpeed) << "the good controls work";
    EXPECT_EQ(a->getAnimation(), "start") << "an animation the sprite lacks changes nothing";
    setKeys("L");
    frame();
    EXPECT_DOUBLE_EQ(a->getXVelocity(), -kSpeed);
    EXPECT_EQ(a->getAnimation(), "left");
    setKeys("");
    frame();
    EXPECT_EQ(a->getAnimation(), "left") << "an unset idle animation leaves the walk showing";
    // The keys have been pressed and released by now, so the bad settings have been in use. Five
    // more steps must not add a line.
    const size_t lines = log.texts().size();
    frames(5);
    EXPECT_EQ(log.texts().size(), lines) << "logged once, when it starts";
}

// Both horizontal movements with the controls on: the walk and idle animations (the turning
// variant, given no turn animations here, keeps facing right), the x velocity held to the
// controls and the line held.
TEST_F(StockMovement, HorizontalMovementsWithTheControlsOn) {
    const double S = kSpeed;
    // Left and right together are tried from standing and from walking left. Both must stop the
    // actor in "left idle", the side it last faced.
    const std::vector<KeyStep> walk = {{"R", S, 0, "right"},      {"", 0, 0, "right idle"},
                                       {"L", -S, 0, "left"},      {"", 0, 0, "left idle"},
                                       {"LR", 0, 0, "left idle"}, {"L", -S, 0, "left"},
                                       {"RL", 0, 0, "left idle"}};
    for (int behavior : {kTwoWay, kTurning}) {
        SCOPED_TRACE(behavior == kTwoWay ? "2 Way" : "With Turn");
        log.clear();
        Actor* a = plain(400, 200);
        gamerules::giveAnimations(a, {"left", "left idle", "right", "right idle", "left turn", "right turn"});
        gamerules::showAt(a, "right idle", 400, 200);
        // Attached and read as the base Script, since the loop serves two unrelated classes; that
        // is why _StartY is fetched by its name.
        auto* s = attachNamed<zentrel::Script>(a, behavior,
                                               {{"Left Control", "left"},
                                                {"Right Control", "right"},
                                                {"Prevent Vertical Movement", "true"},
                                                {"Left Animation", "left"},
                                                {"Left Animation (Idle)", "left idle"},
                                                {"Right Animation", "right"},
                                                {"Right Animation (Idle)", "right idle"}});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getField("_StartY"), Value(200.0));
        const bool turning = behavior == kTurning;
        EXPECT_EQ(logged({"\"Left Animation (Turn)\" names no animation"}), turning ? 1u : 0u);
        int n = 0;
        for (const KeyStep& st : walk) {
            SCOPED_TRACE("step " + std::to_string(++n) + " holding " + st.keys);
            setKeys(st.keys);
            frame();
            EXPECT_DOUBLE_EQ(a->getXVelocity(), st.vx);
            // Without turn animations the turning variant walks right, then stays idle facing right.
            EXPECT_EQ(a->getAnimation(), !turning ? st.animation : n == 1 ? "right" : "right idle");
        }
        // No key held: whatever pushed it sideways, the step stops it; the line is held.
        a->setXVelocity(7);
        // Moved 60 pixels off its line and given a downward speed. One step must put y back to
        // exactly 200 and clear the speed, not merely stop the drift.
        a->setY(260);
        a->setYVelocity(5);
        frame();
        EXPECT_EQ(a->getXVelocity(), 0);
        EXPECT_EQ(a->getY(), 200);
        EXPECT_EQ(a->getYVelocity(), 0);
        EXPECT_EQ(s->getField("_StartY"), Value(200.0)) << "taken once, when it started";
        retire(a);
    }
}

// A turn is named after the side the actor faced before it: from right to left plays "right turn",
// and from left to right "left turn". The walk begins only when that animation has finished. Both
// cases play the same animations and differ only in the speed during the turn.
TEST_F(StockMovement, TurningWaitsForTheTurnAnimation) {
    struct Case {
        const char* what;
        bool preventMovement;
    };
    for (const Case c : {Case{"moving while it turns", false}, Case{"held still while it turns", true}}) {
        SCOPED_TRACE(c.what);
        Actor* a = plain();
        gamerules::giveAnimations(a, {"left", "left idle", "right", "right idle"});
        gamerules::giveAnimations(a, {"left turn", "right turn"}, 50);  // 100 ms, once
        gamerules::showAt(a, "right", 400, 200);
        ASSERT_TRUE(attachNamed<zentrel::Script>(
            a, kTurning,
            {{"Left Control", "left"},
             {"Right Control", "right"},
             {"Left Animation", "left"},
             {"Left Animation (Idle)", "left idle"},
             {"Right Animation", "right"},
             {"Right Animation (Idle)", "right idle"},
             {"Left Animation (Turn)", "left turn"},
             {"Right Animation (Turn)", "right turn"},
             {"Prevent Movement While Turning", c.preventMovement ? "true" : "false"}}));
        const double turning = c.preventMovement ? 0 : -kSpeed;
        setKeys("L");
        int turnSteps = 0;
        frame();
        // The limit of 50 steps ends the loop if the turn never finishes, and the upper bound
        // below then reports it.
        while (a->getAnimation() == "right turn" && turnSteps < 50) {
            ++turnSteps;
            EXPECT_DOUBLE_EQ(a->getXVelocity(), turning) << "turn step " << turnSteps;
            frame();
        }
        // A step is 10 ms, so 100 ms make about 10 steps. The range from 9 to 12 leaves room for
        // the steps at which the turn is started and seen to end.
        EXPECT_GE(turnSteps, 9) << "the turn plays its 100 ms";
        EXPECT_LE(turnSteps, 12);
        EXPECT_EQ(a->getAnimation(), "left") << "walks left once turned";
        EXPECT_DOUBLE_EQ(a->getXVelocity(), -kSpeed);
        setKeys("");
        frame();
        EXPECT_EQ(a->getAnimation(), "left idle");
        setKeys("R");
        frame();
        EXPECT_EQ(a->getAnimation(), "left turn") << "from facing left, idle";
        EXPECT_DOUBLE_EQ(a->getXVelocity(), c.preventMovement ? 0 : kSpeed);
        setKeys("");
        // The key is released after one step of the turn. Twelve steps are 120 ms, enough for it
        // to finish, and the actor must end up facing right although nothing is held any more.
        frames(12);
        EXPECT_EQ(a->getAnimation(), "right idle") << "a finished turn faces the other side";
        retire(a);
    }
}

TEST_F(StockMovement, TurningVariantWithTheControlsOffKeepsItsSpeedAndItsMove) {
    Actor* a = plain();
    auto* s = attachNamed<Design_17_17_2WayHorizontalMovementWithTurn>(
        a, kTurning, {{"Use Controls", "false"}, {"Use Animations", "false"}});
    ASSERT_TRUE(s);
    a->setXVelocity(3);
    a->setAngularVelocity(2);
    frame();
    EXPECT_DOUBLE_EQ(a->getXVelocity(), 3);
    EXPECT_DOUBLE_EQ(a->getAngularVelocity(), 2) << "no move: the spin stays";
    a->say(Design_17_17_2WayHorizontalMovementWithTurn::NAME, "_customEvent_MoveLeft", {});
    // Unlike the one-step events of the other movements, this move stays set, so several steps are
    // checked. The spin is given back after each one to show that every step with a move clears
    // it, not just the first.
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_DOUBLE_EQ(a->getXVelocity(), 3) << "the event only sets the move";
        EXPECT_EQ(s->_MoveX, -1) << "kept with the controls off";
        EXPECT_EQ(a->getAngularVelocity(), 0);
        a->setAngularVelocity(2);
    }
}

// Every 4 seconds the randomizer draws 1 to 5 and, for a 1 or a 5, sends the behaviour its own
// move event by its display name; with the controls off nothing else writes the move.
TEST_F(StockMovement, TheRandomizerSendsItsOwnMoveEventsEveryFourSeconds) {
    Actor* a = plain();
    auto* s = attachNamed<Design_17_17_2WayHorizontalMovementWithTurn>(
        a, kTurning, {{"Use Controls", "false"}, {"Use Animations", "false"}});
    ASSERT_TRUE(s);
    struct Write {
        int step;
        std::string field;
        double value;
    };
    // Both fields are logged into one list, so its order shows what followed what: a _MoveX entry
    // right after a draw in the same step is that draw's own event.
    std::vector<Write> writes;
    // Shared with the listeners by reference and used as the loop counter below, so a write made
    // inside frame() is stamped with the step that is running.
    int step = 0;
    for (const char* field : {"_randomizer", "_MoveX"})
        s->addPropertyChangeListener(field, "", Value::function([&, field](const platform::ValueList& args) {
                                         writes.push_back({step, field, args.at(0).asFloat()});
                                         return Value();
                                     }));
    std::set<int> drawn;
    const int periods = 40;
    // 400 steps of 10 ms make one period of 4 seconds, so this plays 16000 steps, or 160 seconds
    // of game time.
    for (step = 1; step <= periods * 400; ++step) frame();
    int draws = 0, lastDraw = 0;
    for (size_t i = 0; i < writes.size(); ++i) {
        const Write& w = writes[i];
        if (w.field != "_randomizer") continue;
        ++draws;
        // Steps count from 1, so 0 means that there has been no draw yet and no distance to check.
        if (lastDraw) {
            EXPECT_EQ(w.step - lastDraw, 400) << "every 4000 ms";
        }
        lastDraw = w.step;
        EXPECT_TRUE(w.value >= 1 && w.value <= 5 && w.value == std::floor(w.value)) << w.value;
        drawn.insert(static_cast<int>(w.value));
        const bool moves = w.value == 1 || w.value == 5;
        const bool next =
            i + 1 < writes.size() && writes[i + 1].field == "_MoveX" && writes[i + 1].step == w.step;
        // Checked both ways: a 1 or a 5 without a move fails, and so does a 2, 3 or 4 with one. A
        // 1 must write +1, to the right, and a 5 must write -1.
        EXPECT_EQ(next, moves) << "draw " << w.value << " at step " << w.step;
        if (moves && next) {
            EXPECT_EQ(writes[i + 1].value, w.value == 1 ? 1 : -1);
        }
    }
    EXPECT_EQ(draws, periods);
    // If the draws are even and independent, a given number is missed 40 times with a chance of
    // 0.8 to the power of 40, so some number would be missing in roughly one run of 1500. Fewer
    // periods would make this check fail far more often.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5})) << "all five come up in 40 draws";

    // Disabled, it draws no more.
    a->disableBehavior(Design_17_17_2WayHorizontalMovementWithTurn::NAME);
    // Emptied after the disabling, so that only later writes count. The 1200 steps that follow
    // span three periods.
    writes.clear();
    frames(1200);
    EXPECT_TRUE(writes.empty());
}

TEST_F(StockMovement, FaceTheMouseTurnsTowardThePointerOutsideItsDeadZone) {
    // This first actor only supplies the centre from which the cases place the pointer. The loop
    // retires it and puts a new one in the same spot for each case.
    Actor* a = square(400, 200);
    const double cx = a->getXCenter(), cy = a->getYCenter();
    ASSERT_EQ(cx, 408);
    struct Case {
        const char* what;
        double facing;
        double dx, dy;  // the pointer from the centre
        bool turns;
    };
    // The dead zone looks at the sideways distance alone: 3 pixels aside and 150 below still
    // turns, while 2 pixels aside and 200 above does not.
    const Case cases[] = {
        {"right, picture facing up", -90, 100, 0, true},
        {"left", -90, -100, 0, true},
        {"above right", -90, 100, -100, true},
        {"below, just outside the dead zone", -90, 3, 150, true},
        {"picture facing right", 0, -60, 80, true},
        {"within 2 pixels sideways, far above: kept", -90, 2, -200, false},
        {"within 2 pixels on the other side, far below: kept", -90, -2, 200, false},
        {"right on the centre: kept", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        retire(a);
        a = square(400, 200);
        // An angle that none of the turning cases leads to, so a kept angle can be told from a
        // computed one.
        a->setAngle(0.25);
        pointAt(cx + c.dx, cy + c.dy);  // where the scripts see it from the next step on
        auto* s =
            attachNamed<Design_12_12_FacetheMouse>(a, kFace, {{"Facing", std::to_string(c.facing).c_str()}});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->_Facing, c.facing);
        frame();
        if (c.turns) {
            EXPECT_DOUBLE_EQ(s->_DistanceX, c.dx);
            EXPECT_DOUBLE_EQ(s->_DistanceY, c.dy);
            // The direction to the pointer less the direction the picture faces. For a picture
            // facing up (-90) and the pointer at the right, that is 0 + 90 = 90 degrees; with the
            // pointer at the left it is 180 + 90 = 270, which is expected as it is and not wrapped
            // to -90.
            const double degrees = std::atan2(c.dy, c.dx) * 57.29577951308402 - c.facing;
            EXPECT_NEAR(a->getAngle(), degrees * 0.01745329251994278, 1e-5);
            EXPECT_NEAR(a->getAngleInDegrees(), degrees, 1e-3);
        } else {
            EXPECT_NEAR(a->getAngle(), 0.25, 1e-6);
            // Inside the dead zone the distances are not stored either: with the pointer 2 pixels
            // aside and 200 above, both fields still read 0.
            EXPECT_EQ(s->_DistanceX, 0);
            EXPECT_EQ(s->_DistanceY, 0);
        }
    }
}

}  // namespace
