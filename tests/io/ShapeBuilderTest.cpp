#include <gtest/gtest.h>

#include <cmath>

#include "io/NumberParse.h"
#include "io/SpriteReader.h"
#include "io/XmlView.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

std::vector<std::string> params(const char* text) {
    return splitText(text, ",");
}

void expectVertices(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-12) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << "vertex " << i;
    }
}

const PolygonDef& poly(const BuiltShape& s) {
    return std::get<PolygonDef>(s);
}

}  // namespace

TEST(ShapeBuilder, CircleCentreIsTheSquaresMiddleFromTheFrameMiddle) {
    struct Case {
        const char* data;
        double w, h, radius, cx, cy;
    };
    const Case cases[] = {
        {"8,0,0", 16, 16, 0.8, 0, 0},
        {"8,2,2", 16, 16, 0.8, 0.2, 0.2},
        {"4,0,8", 32, 16, 0.4, -1.2, 0.4},
    };
    for (const Case& c : cases) {
        BuiltShape s = SpriteReader::createShape("circle", params(c.data), 0, 0, c.w, c.h);
        ASSERT_TRUE(std::holds_alternative<CircleDef>(s)) << c.data;
        const CircleDef& circle = std::get<CircleDef>(s);
        EXPECT_NEAR(circle.radius, c.radius, 1e-12) << c.data;
        EXPECT_NEAR(circle.p.x, c.cx, 1e-12) << c.data;
        EXPECT_NEAR(circle.p.y, c.cy, 1e-12) << c.data;
    }
}

TEST(ShapeBuilder, PolyIsPlacedAroundTheFrameMiddle) {
    // A square filling a 16 × 16 frame.
    expectVertices(
        poly(SpriteReader::createShape("poly", params("4,0,0,16,0,16,16,0,16"), 0, 0, 16, 16)).vertices,
        {{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}});
    // The same points the other way round come out reversed, winding the required way.
    auto reversed =
        poly(SpriteReader::createShape("poly", params("4,0,16,16,16,16,0,0,0"), 0, 0, 16, 16)).vertices;
    EXPECT_TRUE(SpriteReader::CheckVertexDirection(reversed));
    expectVertices(reversed, {{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}});
    // In a wider frame the polygon sits relative to the frame's middle.
    auto wide =
        poly(SpriteReader::createShape("poly", params("4,0,0,16,0,16,16,0,16"), 0, 0, 32, 16)).vertices;
    expectVertices(wide, {{-1.6, -0.8}, {0, -0.8}, {0, 0.8}, {-1.6, 0.8}});
    // Points away from the origin in a larger frame: still (point - frame/2) / 10.
    auto inner =
        poly(SpriteReader::createShape("poly", params("4,10,10,20,10,20,20,10,20"), 0, 0, 40, 40)).vertices;
    expectVertices(inner, {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}});
}

TEST(ShapeBuilder, PolyBoundsContainTheOriginButPolyregionBoundsDoNot) {
    // Without a frame size: "poly" measures from (0, 0), so its box is 20 wide, centred at 10.
    expectVertices(poly(SpriteReader::createShape("poly", params("4,10,10,20,10,20,20,10,20"))).vertices,
                   {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // "polyregion" measures the points themselves and is centred on their box; a region at
    // (1, 1) physics units, i.e. (10, 10) pixels, with a 20 × 20 outline from (10, 10).
    expectVertices(
        poly(SpriteReader::createShape("polyregion", params("4,10,10,30,10,30,30,10,30"), 1, 1, 20, 20))
            .vertices,
        {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
}

TEST(ShapeBuilder, WireframeIsAClosedLoopOfEdgesWithGhostVertices) {
    BuiltShape s = SpriteReader::createShape("wireframe", params("3,0,0,10,0,0,10"), 5, 5);
    ASSERT_TRUE(std::holds_alternative<OutlineDef>(s));
    const OutlineDef& o = std::get<OutlineDef>(s);
    ASSERT_EQ(o.edges.size(), 4u);
    EXPECT_DOUBLE_EQ(o.width, 1);
    EXPECT_DOUBLE_EQ(o.height, 1);
    for (const EdgeDef& e : o.edges) EXPECT_TRUE(e.hasVertex0 && e.hasVertex3);
    EXPECT_DOUBLE_EQ(o.edges[0].v1.x, 0);
    EXPECT_DOUBLE_EQ(o.edges[0].v2.x, 1);
    EXPECT_DOUBLE_EQ(o.edges[0].v0.y, 1);  // the last vertex precedes the first
    EXPECT_DOUBLE_EQ(o.edges[0].v3.y, 1);
    EXPECT_DOUBLE_EQ(o.edges[3].v1.x, o.edges[0].v1.x);  // the first edge is made twice
    EXPECT_DOUBLE_EQ(o.edges[3].v2.x, o.edges[0].v2.x);
    EXPECT_DOUBLE_EQ(o.edges[3].v0.x, o.edges[0].v0.x);

    // The spans' start values take part: an outline left of and above (0, 0) measures to 0.
    BuiltShape negShape = SpriteReader::createShape("wireframe", params("2,-20,-30,-10,-20"));
    const OutlineDef& neg = std::get<OutlineDef>(negShape);
    EXPECT_DOUBLE_EQ(neg.width, 2);
    EXPECT_DOUBLE_EQ(neg.height, 3);
    // A fractional count rounds up.
    EXPECT_EQ(
        std::get<OutlineDef>(SpriteReader::createShape("wireframe", params("2.5,0,0,1,0,0,1"))).edges.size(),
        4u);
}

TEST(ShapeBuilder, DegenerateCountsMakeNoGiantOrEmptyLoops) {
    platform::LogCapture log;
    // No vertex: no outline (the edge walk would divide by zero).
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        SpriteReader::createShape("wireframe", params("x,1,2"), 0, 0, -1, -1, "scene-3.xml line 4")));
    EXPECT_TRUE(log.contains("scene-3.xml line 4: wireframe without points"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(SpriteReader::createShape("wireframe", params("0"))));
    // A count larger than the numbers given uses the pairs there are.
    EXPECT_EQ(poly(SpriteReader::createShape("poly", params("2000000000,0,0,16,0,16,16"))).vertices.size(),
              3u);
    EXPECT_TRUE(log.contains("poly names 2000000000 points but gives 3"));
    EXPECT_TRUE(poly(SpriteReader::createShape("poly", params("-4,0,0"))).vertices.empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(SpriteReader::createShape("hexagon", params("1,2"))));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(SpriteReader::createShape("Circle", params("1,2,3"))));
}

TEST(ShapeBuilder, VertexDirection) {
    EXPECT_TRUE(SpriteReader::CheckVertexDirection({{0, 0}, {5, 5}}));
    EXPECT_TRUE(SpriteReader::CheckVertexDirection({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // Only the first non-collinear triple decides.
    EXPECT_FALSE(SpriteReader::CheckVertexDirection({{0, 0}, {1, 0}, {2, 0}, {2, -1}, {5, 9}}));
    std::vector<Vec2> odd = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    SpriteReader::ReverseVertices(odd);
    EXPECT_DOUBLE_EQ(odd[0].x, 5);
    EXPECT_DOUBLE_EQ(odd[2].x, 3);
    EXPECT_DOUBLE_EQ(odd[4].y, 1);
    std::vector<Vec2> cw = {{0, 0}, {0, 1}, {1, 1}};
    EXPECT_FALSE(SpriteReader::EnsureCorrectVertexDirection(cw));
    EXPECT_TRUE(SpriteReader::CheckVertexDirection(cw));
    EXPECT_TRUE(SpriteReader::EnsureCorrectVertexDirection(cw));
}

TEST(ShapeBuilder, SimpleMasksOnlyForFourPointPolys) {
    auto doc = XmlDocument::parse(R"(<anim>
        <poly id="0" gid="2" sensor="false" data="4,5,6,20,6,20,30,5,30"/>
        <poly id="1" gid="x" sensor="true" data="4,0,0,8,0,8,8,0,8"/>
        <poly id="2" gid="1" sensor="false" data="3,0,0,8,0,8,8"/>
        <poly id="3" gid="1" sensor="false" data="5,0,0,8,0,8,8,4,9,0,8"/>
        <circle id="4" gid="1" sensor="false" data="4,0,0"/>
        <polyregion id="5" gid="1" sensor="false" data="4,0,0,8,0,8,8,0,8"/>
        <poly id="6" gid="1" sensor="false" data="4,9,9,3,2,9,2,3,9"/>
        <poly id="7" gid="1" sensor="false" data="4,-3000000000,0,3000000000,0,3000000000,9,-3000000000,9"/>
      </anim>)",
                                  "test.xml");
    ASSERT_NE(doc, nullptr);
    SpriteReader reader;
    OrderedTable<int, HitboxDef> t = reader.readSimpleShapes(doc->root(), 16, 16);
    EXPECT_EQ(t.keys(), (std::vector<int>{0, 1, 6, 7}));
    const HitboxDef& a = *t.find(0);
    EXPECT_EQ(a.width, 15);
    EXPECT_EQ(a.height, 24);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 6);
    EXPECT_TRUE(a.solid);
    EXPECT_EQ(a.groupID, 2);
    EXPECT_FALSE(t.find(1)->solid);
    EXPECT_EQ(t.find(1)->groupID, 0);
    // Placed at the first point, not at the smallest.
    EXPECT_EQ(t.find(6)->x, 9);
    EXPECT_EQ(t.find(6)->width, 6);
    // Coordinates at the ends of the integer range give the widest box there is, not an overflow.
    EXPECT_EQ(t.find(7)->width, 2147483647);
    EXPECT_EQ(t.find(7)->x, -2147483647 - 1);
}
