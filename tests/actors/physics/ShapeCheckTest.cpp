// Shapes from data become fixtures only when the physics library can take them; large polygons
// are split. Nothing a fixture reader can produce may reach one of the library's assertions
// (they abort the process, which would end this test run).

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "PhysicsFixture.h"
#include "io/SpriteReader.h"
#include "io/XmlView.h"
#include "models/OrderedTable.h"
#include "platform/Log.h"

namespace zentrel::test {
namespace {

// Offers good and bad shapes to the physics layer and checks that it builds finite fixtures of
// positive area or leaves the shape out, with the world still able to step. Shapes come from
// hand-written tables, from random parameters sent through SpriteReader::createShape and from
// sprite XML. createFixture returns how many fixtures it made: 0 for a refused shape, more than 1
// for a polygon that was split. The tests read the results back through fixtureArea and compare
// them with the area worked out from the corners. A library assertion would end the whole run, so
// getting to the end is part of the check.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Sums the cross products of neighbouring corners, the last one wrapping round to the first, and
// halves the absolute value, so either winding gives the same area. The corners of a 2 by 2 square
// give 4. An empty list skips the loop and gives 0, so the remainder by size never divides by
// zero.
double shoelace(const std::vector<Vec2>& vs) {
    double a = 0;
    for (size_t i = 0; i < vs.size(); ++i) {
        const Vec2& p = vs[i];
        const Vec2& q = vs[(i + 1) % vs.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) * 0.5;
}

// Total area of the body's fixtures, and whether every one is a finite shape of positive area
// with at most 8 corners.
double fixtureArea(const PhysicsBody& body, bool& sound) {
    double total = 0;
    // Starts true, so a body without fixtures counts as sound with area 0. The random test relies
    // on this for shapes that were left out.
    sound = true;
    for (int i = 0; i < body.getFixtureCount(); ++i) {
        // Kinds other than polygon and circle, such as edges, add no area and leave the verdict
        // alone.
        const ShapeDef s = body.getFixtureShape(i);
        if (const auto* p = std::get_if<PolygonDef>(&s)) {
            sound = sound && p->vertices.size() >= 3 && p->vertices.size() <= 8;
            for (const Vec2& v : p->vertices) sound = sound && std::isfinite(v.x) && std::isfinite(v.y);
            const double a = shoelace(p->vertices);
            // NaN fails this comparison as well, so a broken area cannot pass as positive.
            sound = sound && a > 0;
            total += a;
        } else if (const auto* c = std::get_if<CircleDef>(&s)) {
            sound = sound && std::isfinite(c->radius) && c->radius > 0 && std::isfinite(c->p.x) &&
                    std::isfinite(c->p.y);
            total += M_PI * c->radius * c->radius;
        }
    }
    return total;
}

// Corners lie on a circle of radius r about the origin, the first at (r, 0), in even steps of
// angle. With n 4 and r 1 this is a square standing on its corner, with area 2.
PolygonDef regular(int n, double r) {
    PolygonDef p;
    for (int i = 0; i < n; ++i)
        p.vertices.push_back({r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n)});
    return p;
}

class ShapeCheckTest : public PhysicsTest {
protected:
    // The body is dynamic because the library computes mass and inertia from fixtures only for
    // dynamic bodies; a static one would report mass 0.
    PhysicsBody dynamicBody(Vec2 at = {0, 0}) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = at;
        return world->createBody(def, &owner);
    }
    TestOwner owner;
};

TEST_F(ShapeCheckTest, BadShapesAreRefusedWithALineNamingTheirSource) {
    struct Case {
        const char* name;
        ShapeDef shape;
        const char* fault;
    };
    // 1e39 is an ordinary double but lies beyond the float maximum of about 3.4e38, so it would
    // turn infinite in the library. Corners 0.001 apart lie within the library's slop of 0.005 and
    // are merged, which leaves fewer than 3. The row with 9 collinear corners exceeds the limit of
    // 8, so it tests a polygon that is too large and flat as well.
    const Case cases[] = {
        {"NaN corner", PolygonDef{{{0, 0}, {1, NaN}, {1, 1}}}, "not a usable number"},
        {"infinite corner", PolygonDef{{{0, 0}, {Inf, 0}, {1, 1}}}, "not a usable number"},
        {"corner beyond float", PolygonDef{{{0, 0}, {1e39, 0}, {1, 1}}}, "not a usable number"},
        {"two corners", PolygonDef{{{0, 0}, {1, 0}}}, "needs 3 corners"},
        {"no corners", PolygonDef{}, "needs 3 corners"},
        {"collinear corners", PolygonDef{{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, "no area"},
        {"repeated corners", PolygonDef{{{0, 0}, {0, 0}, {1, 0}}}, "no area"},
        {"corners closer than the library welds", PolygonDef{{{0, 0}, {0.001, 0}, {0, 0.001}}}, "no area"},
        {"collinear corners beyond 8",
         PolygonDef{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}}, "polygon"},
        {"zero radius", CircleDef{0, {0, 0}}, "no area"},
        {"negative radius", CircleDef{-1, {0, 0}}, "no area"},
        {"NaN radius", CircleDef{NaN, {0, 0}}, "not made of usable numbers"},
        {"infinite centre", CircleDef{1, {Inf, 0}}, "not made of usable numbers"},
        {"no shape", std::monostate{}, "without a shape"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the line that is found must come from this shape.
        platform::LogCapture log;
        PhysicsBody body = dynamicBody();
        FixtureDef def;
        def.shape = c.shape;
        def.density = 1;
        EXPECT_EQ(body.createFixture(def, &owner, {}, "actor type 7 \"Boulder\""), 0) << c.name;
        EXPECT_EQ(body.getFixtureCount(), 0) << c.name;
        EXPECT_TRUE(log.contains("actor type 7 \"Boulder\"")) << c.name;
        EXPECT_TRUE(log.contains(c.fault)) << c.name << ": " << (log.texts().empty() ? "" : log.texts()[0]);
        world->destroyBody(body);
    }
}

TEST_F(ShapeCheckTest, BadEdgesAreRefused) {
    struct Case {
        const char* name;
        EdgeDef edge;
        int made;
    };
    // The outer two fields, left empty here, are not the ends; the segment runs between the middle
    // two. From (1, 1) to (1.001, 1) it is 0.001 long, under the library's slop of 0.005, and
    // counts as no edge.
    const Case cases[] = {
        {"edge", {{}, {0, 0}, {5, 0}, {}}, 1},
        {"zero length", {{}, {1, 1}, {1, 1}, {}}, 0},
        {"shorter than the slop", {{}, {1, 1}, {1.001, 1}, {}}, 0},
        {"NaN end", {{}, {0, 0}, {NaN, 0}, {}}, 0},
        {"infinite start", {{}, {-Inf, 0}, {1, 0}, {}}, 0},
    };
    for (const Case& c : cases) {
        BodyDef def;
        PhysicsBody body = world->createBody(def, &owner);
        EXPECT_EQ(body.createEdgeFixture(c.edge, FixtureDef{}, &owner, "outline"), c.made) << c.name;
        world->destroyBody(body);
    }
}

TEST_F(ShapeCheckTest, PolygonsBeyondEightCornersAreSplitIntoPiecesOfTheSameArea) {
    PolygonDef concave;  // a comb: 4 teeth, 18 corners, y down
    // The bar from y 2 to 3 has area 7 and the four teeth 2 each, 15 together. The hull would have
    // 21, so falling back to the hull for large polygons would show up in the area check.
    concave.vertices = {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0}, {3, 2}, {4, 2},
                        {4, 0}, {5, 0}, {5, 2}, {6, 2}, {6, 0}, {7, 0}, {7, 3}, {0, 3}};
    struct Case {
        const char* name;
        PolygonDef polygon;
        // A lower bound, not the exact count. A 12-gon divides into 10 triangles and a piece with
        // 8 corners covers 6 of them, so one piece cannot be enough.
        int minPieces;
    };
    const Case cases[] = {
        {"square", regular(4, 1), 1},  {"octagon", regular(8, 1), 1}, {"12-gon", regular(12, 1), 2},
        {"40-gon", regular(40, 2), 6}, {"comb", concave, 4},
    };
    for (const Case& c : cases) {
        PhysicsBody body = dynamicBody();
        FixtureDef def;
        def.shape = c.polygon;
        def.density = 1;
        // The offset moves the shape on the body without changing its size, so the areas still
        // have to agree.
        const int made = body.createFixture(def, &owner, {0.5, -0.25});
        EXPECT_GE(made, c.minPieces) << c.name;
        EXPECT_EQ(body.getFixtureCount(), made) << c.name;
        bool sound = false;
        EXPECT_NEAR(fixtureArea(body, sound), shoelace(c.polygon.vertices), 1e-4) << c.name;
        EXPECT_TRUE(sound) << c.name;
        // Mass follows the area at density 1.
        EXPECT_NEAR(body.getMass(), shoelace(c.polygon.vertices), 1e-3) << c.name;
        world->destroyBody(body);
    }
}

TEST_F(ShapeCheckTest, APolygonThatIsNotConvexWithinEightCornersBecomesItsHull) {
    PhysicsBody body = dynamicBody();
    FixtureDef def;
    // The notch at (1, 1) makes the outline concave, with area 3. The library builds the convex
    // hull of the corners it is given, which drops the notch and gives the full square of 4.
    def.shape = PolygonDef{{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}};
    ASSERT_EQ(body.createFixture(def, &owner), 1);
    bool sound = false;
    EXPECT_NEAR(fixtureArea(body, sound), 4.0, 1e-6);
    EXPECT_TRUE(sound);
}

TEST_F(ShapeCheckTest, ReplacingAFixtureShapeIsCheckedToo) {
    PhysicsBody body = dynamicBody();
    FixtureDef def = box(1, 1);
    ASSERT_EQ(body.createFixture(def, &owner), 1);
    FixtureDef circle;
    circle.shape = CircleDef{0.5, {1, 0}};
    ASSERT_EQ(body.createFixture(circle, &owner), 1);
    // Newest first: 0 is the circle, 1 the box.
    platform::LogCapture log;
    // A refused replacement returns false. The five calls cover a NaN corner, a circle for a
    // fixture that holds a polygon, a radius of 0, a polygon with more than 8 corners, which would
    // need several fixtures, and an index past the last fixture.
    EXPECT_FALSE(body.setFixtureShape(1, PolygonDef{{{0, 0}, {NaN, 0}, {1, 1}}}));
    EXPECT_FALSE(body.setFixtureShape(1, CircleDef{1, {0, 0}}));
    EXPECT_FALSE(body.setFixtureShape(0, CircleDef{0, {0, 0}}));
    EXPECT_FALSE(body.setFixtureShape(1, regular(12, 1)));
    EXPECT_FALSE(body.setFixtureShape(5, regular(4, 1)));
    EXPECT_TRUE(body.setFixtureShape(1, PolygonDef{{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}}));
    EXPECT_TRUE(body.setFixtureShape(0, CircleDef{2, {0, 1}}));
    bool sound = false;
    // The new box is 4 by 2, area 8, and the new circle has radius 2, area 4 * pi.
    EXPECT_NEAR(fixtureArea(body, sound), 8 + M_PI * 4, 1e-5);
    EXPECT_TRUE(sound);
}

// A small shape far from its body's origin leaves the library's inertia sum without a positive
// remainder; such a fixture is left out with a log line instead of stopping the process.
TEST_F(ShapeCheckTest, AShapeFarFromItsBodyNeverBreaksTheMassSum) {
    // The library sums inertia about the body origin, then subtracts mass times the squared
    // distance of the centre. For this box, of mass 0.0004, the part that should remain is about
    // 2.7e-8. At offset (100, 100) the subtracted term is 8, where neighbouring floats lie about
    // 1e-6 apart, so rounding decides what is left. Either outcome is therefore accepted for a
    // given distance, but at least one must be refused.
    int refused = 0;
    for (double d : {1.0, 100.0, 1e3, 1e4, 3e4, 9e4}) {
        platform::LogCapture log;
        PhysicsBody body = dynamicBody();
        const int made = body.createFixture(box(0.01, 0.01), &owner, {d, d});
        if (made == 0) {
            ++refused;
            EXPECT_TRUE(log.contains("no usable inertia")) << d;
        } else {
            EXPECT_GT(body.getMassData().I, 0) << d;
        }
        steps(2);
        EXPECT_TRUE(std::isfinite(body.getPosition().x)) << d;
        world->destroyBody(body);
    }
    EXPECT_GT(refused, 0);
}

TEST_F(ShapeCheckTest, BadBodyNumbersAndMassAreRefused) {
    platform::LogCapture log;
    BodyDef def;
    def.type = BodyType::Dynamic;
    // Bad body numbers are replaced one by one and the body is still made, unlike a bad fixture: x
    // becomes 0 while y keeps its 3.
    def.position = {NaN, 3};
    def.linearDamping = -1;
    def.angle = Inf;
    PhysicsBody body = world->createBody(def, &owner, "actor type 9");
    ASSERT_TRUE(body);
    EXPECT_EQ(body.getPosition().x, 0);
    EXPECT_EQ(body.getPosition().y, 3);
    EXPECT_EQ(body.getAngle(), 0);
    EXPECT_EQ(body.getLinearDamping(), 0);
    EXPECT_TRUE(log.contains("actor type 9"));
    ASSERT_EQ(body.createFixture(box(0.5, 0.5), &owner), 1);
    body.setMassData({NaN, {0, 0}, 1});
    // The inertia is given about the body origin: 1 - 1 * 5 * 5 = -24 about the centre. The call
    // is ignored and the mass stays at the 1 that the box gave.
    body.setMassData({1, {5, 0}, 1});  // inertia about the centre would be negative
    body.setPosition({Inf, 0});
    body.setLinearVelocity({0, NaN});
    body.applyForce({Inf, 0});
    EXPECT_NEAR(body.getMass(), 1, 1e-6);
    // A valid set still gets through after the refused ones and replaces the mass computed from
    // the fixture.
    body.setMassData({2, {0, 0}, 3});
    EXPECT_NEAR(body.getMass(), 2, 1e-6);
    EXPECT_NEAR(body.getMassData().I, 3, 1e-5);
    steps(5);
    EXPECT_TRUE(std::isfinite(body.getPosition().x));
    EXPECT_TRUE(std::isfinite(body.getPosition().y));
}

// Whatever the shape builder of the readers makes of a shape's numbers (sprite shapes, polygon
// regions, terrain outlines), the physics layer either builds sound fixtures from it or leaves it
// out; then the world steps with a ball rolling over what was built.
TEST_F(ShapeCheckTest, NothingTheSpriteReaderMakesReachesALibraryAssertion) {
    const std::vector<std::string> pool = {"0",     "1",   "-1",  "32",     "1e-9", "0.0001", "1e9",  "1e39",
                                           "-1e39", "nan", "inf", "-inf",   "",     "x",      "16",   "-0",
                                           "3",     "8",   "9",   "100000", "2.5",  "-31",    "1e300"};
    // The fixed seed gives the same shapes on each run, so the round number printed on failure is
    // enough to find the case again.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> count(0, 24);
    std::uniform_real_distribution<double> coord(-64, 64);
    int made = 0;
    // The kind follows round % 4, so even rounds, which take their numbers from the pool, are
    // circles and polygon regions, and odd rounds, with plain coordinates, are polygons and
    // wireframes. The junk in place of the count comes every fifth round and so reaches all four
    // kinds.
    for (int round = 0; round < 600; ++round) {
        const char* kinds[] = {"circle", "poly", "polyregion", "wireframe"};
        const std::string kind = kinds[round % 4];
        std::vector<std::string> params;
        const int n = count(rng);
        params.push_back(round % 5 == 0 ? pool[pick(rng)] : std::to_string(n));
        // One pair more than the count announces, so the list is never empty, even for n 0. When
        // the first parameter came from the pool, the count and the list may disagree freely.
        for (int i = 0; i < 2 * n + 2; ++i)
            params.push_back(round % 2 == 0 ? pool[pick(rng)] : std::to_string(coord(rng)));
        platform::LogCapture log;
        const BuiltShape built = SpriteReader::createShape(kind, params, 0, 0, 32, 32, "fuzz");
        // For an outline neither branch below applies and the shape stays unset, so the first
        // createFixture call has nothing to build.
        FixtureDef def;
        if (const auto* c = std::get_if<CircleDef>(&built))
            def.shape = *c;
        else if (const auto* p = std::get_if<PolygonDef>(&built))
            def.shape = *p;
        // The same remainder picks the kind, so it is the circles that carry a density of NaN.
        def.density = round % 4 == 0 ? NaN : 0.1;
        PhysicsBody body = dynamicBody({1, 1});
        made += body.createFixture(def, &owner, {coord(rng) / 10, coord(rng) / 10});
        // An outline is a chain of edges, which go one by one onto a second body. The first body
        // gets a ball instead, so that something can run into the edges while the world steps.
        if (const auto* outline = std::get_if<OutlineDef>(&built)) {
            BodyDef still;
            PhysicsBody terrain = world->createBody(still, &owner);
            for (const EdgeDef& e : outline->edges)
                made += terrain.createEdgeFixture(e, FixtureDef{}, &owner, "fuzz");
            FixtureDef ball;
            ball.shape = CircleDef{0.5, {0, 0}};
            ball.density = 1;
            body.createFixture(ball, &owner);
            steps(3);
            world->destroyBody(terrain);
        }
        bool sound = false;
        fixtureArea(body, sound);
        EXPECT_TRUE(sound) << "round " << round;
        // The result does not matter here: the shape may be unset or have too many corners for one
        // fixture. The call only has to return without stopping the process.
        if (body.getFixtureCount() > 0) body.setFixtureShape(0, def.shape);
        steps(1);
        world->destroyBody(body);
    }
    // Guards against an empty success, where nearly everything was refused and the soundness
    // checks had nothing to look at.
    EXPECT_GT(made, 100);
}

TEST_F(ShapeCheckTest, ShapesReadFromSpriteDataBuildOrAreLeftOut) {
    // In a poly the data starts with the number of corners, followed by x, y pairs; in a circle it
    // starts with the radius. Shape 6 announces 9 corners but brings only two pairs.
    auto doc = XmlDocument::parse(R"(<shapes>
        <poly id="0" gid="3" sensor="false" data="4,0,0,32,0,32,32,0,32" density="1" fric="0.5" rest="0"/>
        <poly id="1" gid="3" sensor="false" data="3,0,0,0,0,0,0" density="1" fric="0.5" rest="0"/>
        <poly id="2" gid="3" sensor="false" data="3,0,0,nan,0,0,5" density="1" fric="0.5" rest="0"/>
        <poly id="3" gid="3" sensor="false" data="12,0,0,8,0,16,2,22,6,26,12,26,20,22,26,16,30,8,32,0,32,-4,20,-4,8" density="1" fric="0.5" rest="0"/>
        <circle id="4" gid="3" sensor="false" data="0,0,0" density="1" fric="0.5" rest="0"/>
        <circle id="5" gid="3" sensor="false" data="8,0,0" density="1" fric="0.5" rest="0"/>
        <poly id="6" gid="3" sensor="false" data="9,0,0,1,1" density="1" fric="0.5" rest="0"/>
        <poly id="7" gid="3" sensor="false" data="4,1e39,0,0,1e39,1,1,0,0" density="1" fric="0.5" rest="0"/>
    </shapes>)",
                                  "sprite-shapes.xml");
    ASSERT_TRUE(doc);
    SpriteReader reader;
    OrderedTable<int, FixtureDef> shapes = reader.readShapes(doc->root(), 32, 32);
    // Indexed by shape id. 0 means left out, 1 means exactly one fixture, and 2 means two or more,
    // because shape 3 has 12 corners and the number of pieces is left open.
    const int expected[] = {1, 0, 0, 2, 0, 1, 0, 0};
    for (const auto& [id, def] : shapes) {
        PhysicsBody body = dynamicBody();
        const int made = body.createFixture(def, &owner, {}, "shape " + std::to_string(id));
        // These stop the test before an unexpected id can index outside the table of 8.
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 8);
        if (expected[id] == 2)
            EXPECT_GE(made, 2) << "shape " << id;
        else
            EXPECT_EQ(made, expected[id]) << "shape " << id;
        steps(1);
        world->destroyBody(body);
    }
}

}  // namespace
}  // namespace zentrel::test
