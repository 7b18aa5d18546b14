// Regions: the entry and exit report of every step, the sizes they take from their shapes, the
// resize that keeps the top-left corner, the pointer over the box, following an actor, and
// actors crossing a region in a real physics world.

#include <map>
#include <sstream>
#include <string>

#include "AreaFixture.h"
#include "input/Input.h"

using namespace areatest;

namespace {

// Fixture for driving a region by hand. A test calls addActor and removeActor, or steps the world,
// and then report runs one innerUpdate and returns what the listeners wrote into the shared events
// stream.
class RegionTest : public AreaFixture {
protected:
    // A 64 × 32 pixel box region whose top-left corner is at (100, 50) pixels.
    Region& boxRegion() {
        // box takes half extents in physics units and a unit is 10 pixels, so 3.2 by 1.6 gives 6.4
        // by 3.2 units, or 64 by 32 pixels.
        Region& r = keep(Region::create(engine.get(), 0, 0, {box(3.2, 1.6)}));
        r.ID = 1;
        r.setLocation(100, 50);
        return r;
    }
    // Records every report as "in:<name>" or "out:<name>", one text per innerUpdate.
    void record(Region& r) {
        // The listeners hold this and write to the fixture's one stream, so a region has to be
        // recorded once only; a second call would write each of its reports twice.
        r.whenActorEntersListeners.add([this](Actor* a, auto&) { events << " in:" << a->name; });
        r.whenActorExitsListeners.add([this](Actor* a, auto&) { events << " out:" << a->name; });
    }
    std::string report(Region& r) {
        // Clearing first keeps the text of an earlier step out of this one.
        events.str("");
        r.innerUpdate(10, true);
        const std::string s = events.str();
        // Each listener writes a leading space, which substr(1) drops. On an empty string
        // substr(1) would throw std::out_of_range, so a step without reports returns early.
        return s.empty() ? s : s.substr(1);
    }
    std::ostringstream events;
};

// Scripted entries and exits, step by step ("+a" enters a, "-a" removes it; "|" ends a step),
// against the reports of those steps.
TEST_F(RegionTest, EntriesThenExitsEachLastInFirstOut) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        std::vector<std::string> reports;
    };
    // Each entry of steps is one innerUpdate, matched with the report at the same index. In "+a
    // +b" then "-a -b +c", the second step has c waiting to enter and a, b waiting to leave: c is
    // reported first, then b, the last to leave, then a.
    const std::vector<Case> cases = {
        {"in and out within one step: both reported", {"+a -a"}, {"in:a out:a"}},
        {"out and back in within one step: neither", {"+a", "-a +a"}, {"in:a", ""}},
        {"two entries, last in first out", {"+a +b"}, {"in:b in:a"}},
        {"entries before exits, each last in first out",
         {"+a +b", "-a -b +c"},
         {"in:b in:a", "in:c out:b out:a"}},
        {"a second entry changes nothing", {"+a +a"}, {"in:a"}},
        {"a second exit in the same step changes nothing", {"+a", "-a -a"}, {"in:a", "out:a"}},
        {"an exit after the reported exit is not reported again", {"+a", "-a", "-a"}, {"in:a", "out:a", ""}},
        {"an actor that never came in does not leave", {"-a", "+b -a"}, {"", "in:b"}},
        {"an actor without an ID is ignored", {"+u", "-u"}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new region and new actors, because some cases end with an actor still
        // inside.
        Region& r = boxRegion();
        record(r);
        std::map<char, Actor*> who;
        int id = 10;
        for (char n : std::string("abcu")) {
            // a, b and c get the IDs 10, 11 and 12, while u gets -1 and stands for the actor
            // without an ID. All are placed 50 units off the origin on the negative side, far from
            // the region, so only the scripted calls bring them in.
            Actor& a = mover(n == 'u' ? -1 : id++, -50, -50);
            a.name = std::string(1, n);
            who[n] = &a;
        }
        // The loop below indexes reports by the step number, so a length mismatch must stop the
        // test here.
        ASSERT_EQ(c.steps.size(), c.reports.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            std::istringstream ops(c.steps[i]);
            // The stream splits the step at blanks; op[0] is the sign and op[1] the key into who.
            for (std::string op; ops >> op;) {
                if (op[0] == '+')
                    r.addActor(who[op[1]]);
                else
                    r.removeActor(who[op[1]]);
            }
            EXPECT_EQ(report(r), c.reports[i]) << "step " << i;
        }
    }
    Region& r = boxRegion();
    r.addActor(nullptr);
    r.removeActor(nullptr);
    EXPECT_FALSE(r.containsActor(nullptr));
    EXPECT_TRUE(r.justAdded.empty());
}

TEST_F(RegionTest, LeavingAndComingBackWithinAStepStaysInside) {
    Region& r = boxRegion();
    Actor& a = mover(5, -50, -50);
    r.addActor(&a);
    // This reports the entry, so that a counts as already inside. Without it the removal would
    // meet an entry still waiting, which is the "+a -a" case with both reports.
    report(r);
    r.removeActor(&a);
    // Membership changes at the call itself, before the exit has been reported.
    EXPECT_FALSE(r.containsActor(&a));
    r.addActor(&a);
    EXPECT_TRUE(r.containsActor(&a));
    // Coming back cancels the waiting exit instead of queueing a new entry, so both lists are
    // empty and the next step has nothing to report.
    EXPECT_TRUE(r.justAdded.empty());
    EXPECT_TRUE(r.justRemoved.empty());
    EXPECT_EQ(r.getContainedActors().size(), 1u);
}

// Entries made by an enter listener are reported in the same step, after the one being reported.
TEST_F(RegionTest, AnEntryMadeWhileReportingIsReportedInTheSameStep) {
    Region& r = boxRegion();
    record(r);
    Actor& a = mover(1, -50, -50);
    Actor& b = mover(2, -50, -50);
    a.name = "a";
    b.name = "b";
    // Only the entry of a adds b, so the report of b queues nothing further and the step comes to
    // an end.
    r.whenActorEntersListeners.add([&](Actor* who, auto&) {
        if (who == &a) r.addActor(&b);
    });
    r.addActor(&a);
    EXPECT_EQ(report(r), "in:a in:b");
}

// A box passing through a region in the world: one entry, one exit, and inside in between.
TEST_F(RegionTest, ABoxCrossingARegionEntersOnceAndLeavesOnce) {
    Region& r = keep(Region::create(engine.get(), 0, 0, {box(2, 2)}));
    r.ID = 1;
    r.setLocation(80, -20);  // x from 8 to 12 units
    record(r);
    Actor& a = mover(3, 0, 0);
    a.name = "box";
    a.setXVelocity(20);
    std::string all;
    int insideSteps = 0;
    // At 20 units a second, 150 steps of 10 ms carry the box 30 units, well past the region's
    // right edge at 12.
    for (int i = 0; i < 150; ++i) {
        step();
        const std::string s = report(r);
        // Joining only the non-empty reports gives one text for the whole run, in which a repeated
        // entry or exit would show up as extra words.
        if (!s.empty()) all += (all.empty() ? "" : " ") + s;
        if (r.containsActor(&a)) ++insideSteps;
    }
    EXPECT_GT(a.getX(), 200);
    EXPECT_EQ(all, "in:box out:box");
    // 4 units plus the box's 1.6 at 20 units a second: about 28 steps.
    EXPECT_NEAR(insideSteps, 28, 2);
    EXPECT_TRUE(a.regionContacts->isEmpty());
}

// An actor taken out of play while inside leaves the region; a terrain region or another
// region touching it is never counted in.
TEST_F(RegionTest, ARemovedActorLeavesAndTerrainIsNeverInside) {
    Region& r = boxRegion();
    record(r);
    Region& other = keep(Region::create(engine.get(), 0, 0, {box(1, 1)}));
    other.ID = 2;
    other.setLocation(101, 51);
    Terrain& t = keep(Terrain::create(engine.get(), 0, 0, {box(1, 1)}, 1));
    t.ID = 3;
    t.setLocation(142, 55);
    // The actor is 16 pixels wide and centred at x = 130, so it spans 122 to 138. That lies inside
    // the region but between the other region, which ends at 121, and the terrain, which starts at
    // 142.
    Actor& a = mover(4, 13, 6.6);
    a.name = "a";
    step(2);
    EXPECT_EQ(report(r), "in:a");
    EXPECT_EQ(r.getContainedActors().size(), 1u);
    // No world step is taken between destroy and the report, so the exit must be known without
    // one.
    a.destroy();
    EXPECT_EQ(report(r), "out:a");
    EXPECT_TRUE(r.getContainedActors().empty());
}

TEST_F(RegionTest, SizesComeFromTheShapes) {
    struct Case {
        const char* what;
        std::vector<ShapeDef> shapes;
        double width, height;
        int fixtures;
        bool circle;
    };
    // Sizes are twice the half extent times 10: 1.58 gives 31.6, rounded to 32, and 0.53 gives
    // 10.6, rounded to 11, while the circle's 31.4 stays. The two polygons span -2 to 2 units,
    // hence 40 pixels, and make three fixtures since the first shape counts twice.
    const std::vector<Case> cases = {
        {"a 64 x 32 box: two fixtures for the first shape", {box(3.2, 1.6)}, 64, 32, 2, false},
        {"polygon widths round to whole pixels", {box(1.58, 0.53)}, 32, 11, 2, false},
        {"a circle keeps its exact diameter", {CircleDef{1.57, {}}}, 31.4, 31.4, 1, true},
        {"two polygons: their joint extent", {box(1, 1, -1, 0), box(1, 1, 1, 0)}, 40, 20, 3, false},
        {"no shape: no size, the construction's own box", {}, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Region& r = keep(Region::create(engine.get(), 0, 0, c.shapes));
        EXPECT_NEAR(r.regionWidth, c.width, kPixels);
        EXPECT_NEAR(r.regionHeight, c.height, kPixels);
        EXPECT_EQ(r.originalWidth, r.regionWidth);
        EXPECT_EQ(r.cacheWidth, r.regionWidth);
        EXPECT_EQ(r.cacheHeight, r.regionHeight);
        EXPECT_EQ(r.isCircle, c.circle);
        ASSERT_EQ(r.body.getFixtureCount(), c.fixtures);
        for (int i = 0; i < c.fixtures; ++i) EXPECT_TRUE(r.body.isFixtureSensor(i));
        EXPECT_EQ(r.getGroupID(), GameModel::REGION_ID);
        EXPECT_EQ(r.ID, Region::UNSET_ID);
        EXPECT_TRUE(r.isRegion);
        EXPECT_FALSE(r.isTerrainRegion);
        EXPECT_TRUE(r.alwaysSimulate);
        EXPECT_FALSE(r.solid);
        EXPECT_EQ(r.name, "Region");
    }
}

// A resize keeps the top-left corner and leaves one sensor fixture in the body's group.
TEST_F(RegionTest, ResizeKeepsTheTopLeftCorner) {
    Region& r = boxRegion();
    // The body sits at the region's centre: (100 + 32) / 10 = 13.2 and (50 + 16) / 10 = 6.6.
    EXPECT_NEAR(r.body.getPosition().x, 13.2, kUnits);
    EXPECT_NEAR(r.body.getPosition().y, 6.6, kUnits);
    // For the corner to stay at (100, 50), the centre has to move to (164, 60) pixels.
    r.setRegionSize(128, 20);
    EXPECT_EQ(r.getX(), 100);
    EXPECT_EQ(r.getY(), 50);
    EXPECT_EQ(r.getWidth(), 128);
    EXPECT_EQ(r.getHeight(), 20);
    ASSERT_EQ(r.body.getFixtureCount(), 1);
    EXPECT_TRUE(r.body.isFixtureSensor(0));
    EXPECT_EQ(r.body.getFixtureGroupID(0), GameModel::INHERIT_ID);
    // The size goes back to the one taken from the shapes at creation, not to the one before the
    // last resize.
    r.resetSize();
    EXPECT_EQ(r.getWidth(), 64);
    EXPECT_EQ(r.getHeight(), 32);
    EXPECT_EQ(r.getX(), 100);
    ASSERT_TRUE(std::holds_alternative<PolygonDef>(r.body.getFixtureShape(0)));

    Region& round = keep(Region::create(engine.get(), 0, 0, {CircleDef{1, {}}}));
    round.setLocation(10, 20);
    // A diameter of 64 pixels is a radius of 32, or 3.2 units.
    round.setRegionDiameter(64);
    const ShapeDef shape = round.body.getFixtureShape(0);
    ASSERT_TRUE(std::holds_alternative<CircleDef>(shape));
    EXPECT_NEAR(std::get<CircleDef>(shape).radius, 3.2, kUnits);
    EXPECT_EQ(round.getWidth(), 64);
    EXPECT_EQ(round.getHeight(), 64);
    EXPECT_EQ(round.getX(), 10);
    EXPECT_EQ(round.getY(), 20);
}

TEST_F(RegionTest, MouseOverTheBoxAndTheMouseStates) {
    Region& r = boxRegion();
    struct Point {
        double x, y;
        bool over;
    };
    // The box covers 100 to 164 by 50 to 82. Its left and top edges belong to it, its right and
    // bottom edges do not, so x = 164 and y = 82 are already outside.
    for (Point p : {Point{100, 50, true}, Point{163.9, 81.9, true}, Point{164, 60, false},
                    Point{120, 82, false}, Point{99.9, 60, false}}) {
        Input::mouseX = p.x;
        Input::mouseY = p.y;
        EXPECT_EQ(r.isMouseOver(), p.over) << p.x << ", " << p.y;
    }
    std::vector<int> states;
    r.mouseOverListeners.add([&](int state, auto&) { states.push_back(state); });
    struct Frame {
        bool over, pressed, down, released;
    };
    // The second frame has pressed and down both set and yields 3, so a press takes precedence
    // over holding, which yields 4. Leaving gives -1 for one frame and 0 after that.
    for (Frame f : {Frame{true, false, false, false}, Frame{true, true, true, false},
                    Frame{true, false, true, false}, Frame{true, false, false, true},
                    Frame{false, false, false, false}, Frame{false, false, false, false}}) {
        Input::mouseX = f.over ? 110 : 10;
        Input::mouseY = 60;
        Input::mousePressed = f.pressed;
        Input::mouseDown = f.down;
        Input::mouseReleased = f.released;
        r.innerUpdate(10, true);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 3, 4, 5, -1, 0}));
    // The Input fields are static, so values left here would carry over into later tests.
    Input::resetState();
}

// Following puts the region's centre on the leader's centre (not on its right and bottom edge).
TEST_F(RegionTest, FollowCentresOnTheLeader) {
    Region& r = boxRegion();
    Actor& leader = mover(1, 20, 10);
    r.follow(&leader);
    // The leader's centre is at (200, 100) pixels, so the 64 by 32 region has its corner at (168,
    // 84).
    EXPECT_NEAR(r.getX(false) + r.getWidth() / 2, leader.getXCenter(), kPixels);
    EXPECT_NEAR(r.getY(false) + r.getHeight() / 2, leader.getYCenter(), kPixels);
    EXPECT_NEAR(r.body.getPosition().x, 20, kUnits);
    // A null leader leaves the region where it is.
    r.follow(nullptr);
    EXPECT_NEAR(r.body.getPosition().x, 20, kUnits);
}

TEST_F(RegionTest, MembersByName) {
    Region& r = boxRegion();
    Actor& a = mover(7, -50, -50);
    const platform::MemberTable& table = r.memberTable();
    ASSERT_NE(table.find("regionWidth"), nullptr);
    EXPECT_EQ(table.find("regionWidth")->get(r).asFloat(), 64);
    EXPECT_EQ(table.find("getHeight")->call(r, {}).asFloat(), 32);
    // The aliasing constructor with an empty owner makes a pointer that does not own a: dropping
    // the value never deletes the actor, but the value must not outlive it.
    platform::Value actor(std::shared_ptr<platform::Object>(std::shared_ptr<platform::Object>(), &a));
    table.find("addActor")->call(r, {actor});
    EXPECT_TRUE(table.find("containsActor")->call(r, {actor}).asBool());
    // The map is keyed by the actor's ID written as text, here "7".
    EXPECT_EQ(table.find("getContainedActors")->call(r, {}).mapRef()->get("7").asInt(), 7);
    table.find("setRegionSize")->call(r, {platform::Value(80.0), platform::Value(40.0)});
    EXPECT_EQ(r.regionWidth, 80);
    EXPECT_EQ(r.className(), "com.zentrel.models.Region");
}

}  // namespace
