#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "SceneTestData.h"
#include "io/SceneReader.h"
#include "models/Sprite.h"

using namespace zentrel;
using namespace scenetest;

namespace {

const PolygonDef& polygon(const ShapeDef& s) {
    return std::get<PolygonDef>(s);
}

// The half extents of a box polygon built around the origin.
std::pair<double, double> halfExtents(const ShapeDef& s) {
    const auto& v = polygon(s).vertices;
    EXPECT_EQ(v.size(), 4u);
    return {v[2].x, v[2].y};
}

}  // namespace

// The fixture's scene 10 read whole: sizes, gravity, behaviours with the event behaviour,
// placements, joints, regions, terrain, outlines, layers and atlases.
TEST_F(SceneFixture, FixtureSceneIsReadWhole) {
    Scene& s = scene(10);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.sceneWidth, 64);
    EXPECT_EQ(s.sceneHeight, 48);
    EXPECT_EQ(s.tileWidth, 16);
    EXPECT_EQ(s.tileHeight, 16);
    EXPECT_EQ(s.gravityX, 0);
    EXPECT_EQ(s.gravityY, 9.5);

    // The event behaviour replaces the "snippets" entry 12 in place, without values.
    EXPECT_EQ(s.eventID, 12);
    EXPECT_EQ(s.behaviorValues.keys(), (std::vector<std::string>{"7", "12"}));
    EXPECT_EQ(s.behaviorValues.find("12")->behaviorID, 12);
    EXPECT_EQ(s.behaviorValues.find("12")->values.size(), 0u);
    EXPECT_EQ(s.behaviorValues.find("7")->values.size(), 1u);

    // Placement 3 names no resource and is dropped.
    EXPECT_EQ(s.actors.keys(), (std::vector<int>{1, 2, 4, 5}));
    const ActorInstance& hero = *s.actors.find(1);
    EXPECT_EQ(hero.x, 32);
    EXPECT_EQ(hero.y, 48);
    EXPECT_EQ(hero.scaleX, 2);
    EXPECT_EQ(hero.scaleY, 0.5);
    EXPECT_EQ(hero.layerID, 1);
    EXPECT_EQ(hero.angle, 90);
    EXPECT_EQ(hero.actorID, 30);
    ASSERT_NE(hero.actorType, nullptr);
    EXPECT_EQ(hero.groupID, 0);  // the actor type's group, not "group" 9
    EXPECT_FALSE(hero.isCustomized);
    EXPECT_FALSE(hero.behaviorValues.has_value());
    const ActorInstance& custom = *s.actors.find(2);
    EXPECT_TRUE(custom.isCustomized);
    ASSERT_TRUE(custom.behaviorValues.has_value());
    EXPECT_EQ(custom.behaviorValues->keys(), std::vector<std::string>{"7"});
    EXPECT_EQ(custom.scaleX, 1);
    EXPECT_EQ(custom.scaleY, 1);
    // A resource that is not an actor type keeps the placement's group; scale 0 makes both 1.
    const ActorInstance& bg = *s.actors.find(4);
    EXPECT_EQ(bg.actorType, nullptr);
    EXPECT_EQ(bg.groupID, 5);
    EXPECT_EQ(bg.scaleX, 1);
    EXPECT_EQ(bg.scaleY, 1);
    // "sy" without "sx" is not read.
    EXPECT_EQ(s.actors.find(5)->scaleY, 1);

    // The unknown joint type is logged and left out; the others are read.
    EXPECT_TRUE(log.contains("Error: unsuppported joint type: WELD_JOINT"));
    EXPECT_EQ(s.joints.keys(), (std::vector<int>{1, 2, 3}));
    const JointDef& stick = *s.joints.find(1);
    EXPECT_EQ(stick.type(), JointType::Distance);
    EXPECT_EQ(stick.actor1, 1);
    EXPECT_EQ(stick.actor2, 2);
    EXPECT_TRUE(stick.collideConnected);
    EXPECT_EQ(std::get<DistanceJointFields>(stick.fields).dampingRatio, 0.5);
    EXPECT_EQ(std::get<DistanceJointFields>(stick.fields).frequencyHz, 4);
    const JointDef& hinge = *s.joints.find(2);
    const auto& h = std::get<RevoluteJointFields>(hinge.fields);
    EXPECT_EQ(hinge.actor2, -1);
    EXPECT_FALSE(h.enableLimit);  // "True" is not "true"
    EXPECT_TRUE(h.enableMotor);
    EXPECT_EQ(h.lowerAngle, -1);
    EXPECT_EQ(h.upperAngle, 1.5);
    EXPECT_EQ(h.maxMotorTorque, 10);
    EXPECT_EQ(h.motorSpeed, 2);
    const auto& l = std::get<LineJointFields>(s.joints.find(3)->fields);
    EXPECT_EQ(s.joints.find(3)->type(), JointType::Line);
    EXPECT_TRUE(l.enableLimit);
    EXPECT_FALSE(l.enableMotor);
    EXPECT_EQ(l.motorSpeed, 3);
    EXPECT_EQ(l.lowerTranslation, -5);
    EXPECT_EQ(l.upperTranslation, 5);
    EXPECT_EQ(l.maxMotorForce, 7);
    EXPECT_EQ(l.localAxisA.x, 0);
    EXPECT_EQ(l.localAxisA.y, 1);

    // Layers in document order; "note" carries the layer attributes and is skipped.
    ASSERT_EQ(s.layers.size(), 4u);
    EXPECT_EQ(s.layers[0].name, "Ground");
    EXPECT_EQ(s.layers[1].opacity, 0.5);
    EXPECT_EQ(s.layers[1].blendMode, "ADD");
    EXPECT_EQ(s.layers[1].scrollFactorX, 0.5);
    EXPECT_EQ(s.layers[1].order, 0);
    const LayerDef& sky = s.layers[2];
    EXPECT_EQ(sky.kind, LayerDef::Kind::Background);
    EXPECT_EQ(sky.resourceID, 50);
    EXPECT_TRUE(sky.customScroll);
    EXPECT_EQ(sky.tiles, nullptr);
    const LayerDef& empty = s.layers[3];
    EXPECT_EQ(empty.tiles->numCols, 4);
    EXPECT_EQ(empty.tiles->numRows, 3);
    EXPECT_EQ(empty.tiles->layerID, 7);
    EXPECT_EQ(empty.tiles->zOrder, 3);
    auto* fill = dynamic_cast<ColorBackground*>(s.colorBackground.get());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->bgColor, static_cast<int>(0xFF0A141E));

    // Atlases 0 and 2 are for all scenes and 42 does not exist; the empty piece is skipped.
    EXPECT_FALSE(s.retainsAtlases);
    EXPECT_EQ(s.atlases, (std::vector<int>{1, 3}));
}

// Regions and terrain regions in physics units, and terrain outlines; a polygon goes through
// the installed decomposer, one shape per convex piece.
TEST_F(SceneFixture, RegionsTerrainAndOutlinesInPhysicsMode) {
    std::vector<std::vector<Vec2>> outlines;
    SceneReader::decomposePolygon = [&](const std::vector<Vec2>& outline,
                                        const SceneReader::PieceCallback& piece) {
        outlines.push_back(outline);
        // Split a quad into two triangles; anything else is one piece.
        if (outline.size() == 4) {
            piece({outline[0], outline[1], outline[2]});
            piece({outline[0], outline[2], outline[3]});
        } else {
            piece(outline);
        }
        return true;
    };
    Scene& s = scene(10);
    const bool loaded = s.load();
    SceneReader::decomposePolygon = nullptr;
    ASSERT_TRUE(loaded);

    const RegionDef& goal = *s.regions.find(1);
    EXPECT_EQ(goal.name, "Goal");
    EXPECT_EQ(goal.x, 10);
    EXPECT_EQ(goal.y, 5);
    EXPECT_EQ(halfExtents(goal.shape), std::make_pair(2.5, 1.0));
    EXPECT_FALSE(goal.simpleBounds.has_value());
    EXPECT_EQ(goal.shapeID, 0);
    EXPECT_EQ(std::get<CircleDef>(s.regions.find(2)->shape).radius, 1.6);

    // The outline in pixels as written; two pieces, two shapes, placed by the shape builder.
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].size(), 4u);
    EXPECT_EQ(outlines[0][2].x, 40);
    const RegionDef& cave = *s.regions.find(3);
    ASSERT_EQ(cave.shapes.size(), 2u);
    EXPECT_EQ(polygon(cave.shapes[0]).vertices.size(), 3u);
    // The builder gets the region's position (20, 30 px) and size (40 x 20 px): the piece
    // spanning the whole outline takes its corner (0, 0) to ((0 - 20 - 20) / 10, (0 - 10 - 30) / 10).
    const auto& v0 = polygon(cave.shapes[0]).vertices;
    bool hasCorner = false;
    for (const Vec2& v : v0) hasCorner |= v.x == -4 && v.y == -4;
    EXPECT_TRUE(hasCorner);
    // A polygon without points is a box converted like a box's size (30 x 10 px → 1.5 x 0.5).
    EXPECT_EQ(halfExtents(s.regions.find(4)->shape), std::make_pair(1.5, 0.5));

    const TerrainDef& floor = *s.terrainRegions.find(1);
    EXPECT_EQ(floor.groupID, 0);  // empty "group"
    EXPECT_EQ(floor.fillColor, (255 << 16) | (128 << 8) | 0);
    EXPECT_EQ(floor.y, 46);
    EXPECT_EQ(halfExtents(floor.shape), std::make_pair(32.0, 1.0));
    const TerrainDef& ramp = *s.terrainRegions.find(2);
    EXPECT_EQ(ramp.groupID, 4);
    EXPECT_EQ(ramp.fillColor, 255);
    EXPECT_EQ(ramp.shapes.size(), 1u);
    EXPECT_EQ(std::get<CircleDef>(s.terrainRegions.find(3)->shape).radius, 0.5);

    // The outline without points is logged and left out.
    ASSERT_EQ(s.wireframes.size(), 1u);
    const Wireframe& w = s.wireframes[0];
    EXPECT_EQ(w.x, 1);
    EXPECT_EQ(w.y, 2);
    EXPECT_EQ(w.width, 1);
    EXPECT_EQ(w.height, 1);
    EXPECT_EQ(w.shape.size(), 4u);  // three edges and the closing repeat
    EXPECT_FALSE(w.shape2.has_value());
    EXPECT_TRUE(log.contains("assets/data/scene-10.xml line 37: wireframe without points"))
        << ::testing::PrintToString(log.texts());
}

// The simple-collision mode: regions get pixel bounds at 0, 0 and no shapes (a polygon's points
// are ignored), terrain keeps its shapes, and there are no outlines.
TEST_F(SceneFixture, SimpleCollisionModeRegionsBoundsAndNoOutlines) {
    EngineConfig::NO_PHYSICS = true;
    Scene& s = scene(10);
    ASSERT_TRUE(s.load());
    struct Case {
        int id;
        platform::Rectangle bounds;
        double x;
    };
    for (const Case& c :
         std::vector<Case>{{1, {0, 0, 50, 20}, 10}, {2, {0, 0, 32, 32}, 0}, {3, {0, 0, 40, 20}, 2}}) {
        SCOPED_TRACE(c.id);
        const RegionDef& r = *s.regions.find(c.id);
        ASSERT_TRUE(r.simpleBounds.has_value());
        EXPECT_EQ(r.simpleBounds->width, c.bounds.width);
        EXPECT_EQ(r.simpleBounds->height, c.bounds.height);
        EXPECT_EQ(r.simpleBounds->x, 0);
        EXPECT_EQ(r.x, c.x);  // positions are converted in this mode too
        EXPECT_TRUE(r.shapes.empty());
        EXPECT_TRUE(std::holds_alternative<std::monostate>(r.shape));
    }
    EXPECT_EQ(s.terrainRegions.size(), 3u);
    EXPECT_EQ(s.terrainRegions.find(1)->shapes.size(), 1u);
    EXPECT_TRUE(s.wireframes.empty());
}

// The atlases rule and the event behaviour rule, one description each.
TEST_F(SceneFixture, AtlasesAndEventBehaviour) {
    struct Case {
        const char* what;
        std::string rootExtra;
        std::string atlases;
        bool retains;
        std::vector<int> list;
        int eventID;
        std::vector<std::string> behaviours;
    };
    const std::vector<Case> cases = {
        {"no atlases element", "", "", true, {}, 0, {}},
        {"not retained, no members", "", R"(<atlases retainAtlases="no" members=""/>)", false, {}, 0, {}},
        {"retained: members not read",
         "",
         R"(<atlases retainAtlases="true" members="1,2"/>)",
         true,
         {},
         0,
         {}},
        {"members without a trailing comma keep the last",
         "",
         R"(<atlases retainAtlases="false" members="3,1"/>)",
         false,
         {3, 1},
         0,
         {}},
        {"empty event id", R"( eventsnippetid="")", "", true, {}, 0, {}},
        {"event id -1", R"( eventsnippetid="-1")", "", true, {}, -1, {}},
        {"event id 53", R"( eventsnippetid="53")", "", true, {}, 53, {"53"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameModel::get().scenes.set(24, std::make_unique<Scene>(24, "1"));
        Scene& s = withFiles(sceneXml(std::string("depth=\"0\" ") + kSize + c.rootExtra, "", c.atlases),
                             std::nullopt);
        ASSERT_TRUE(s.load());
        EXPECT_EQ(s.retainsAtlases, c.retains);
        EXPECT_EQ(s.atlases, c.list);
        EXPECT_EQ(s.eventID, c.eventID);
        EXPECT_EQ(s.behaviorValues.keys(), c.behaviours);
    }
}

// Placement rules that the fixture scene does not show.
TEST_F(SceneFixture, PlacementScales) {
    struct Case {
        std::string scales;
        double sx, sy;
    };
    for (const Case& c : std::vector<Case>{{R"(sx="1.5" sy="2")", 1.5, 2},
                                           {R"(sx="1.5")", 1.5, 1},
                                           {R"(sx="2" sy="0")", 1, 1},
                                           {"", 1, 1}}) {
        SCOPED_TRACE(c.scales);
        const std::string xml = sceneXml(std::string("depth=\"0\" ") + kSize);
        std::string withActor = xml;
        withActor.replace(xml.find("<actors/>"), 9,
                          "<actors><a aid=\"9\" x=\"1\" y=\"2\" " + c.scales +
                              R"( z="0" a="0" group="3" id="30" c="false"/></actors>)");
        Scene& s = withFiles(withActor, std::nullopt);
        ASSERT_TRUE(s.load());
        ASSERT_TRUE(s.actors.has(9));
        EXPECT_EQ(s.actors.find(9)->scaleX, c.sx);
        EXPECT_EQ(s.actors.find(9)->scaleY, c.sy);
    }
}

// A missing or broken description, a missing required element or attribute, and values of the
// wrong type: one log line names the file and the fault, load reports failure or reads 0, and
// nothing crashes.
TEST_F(SceneFixture, FaultyDescriptionsAreLoggedWithTheFile) {
    const std::string file = "assets/data/scene-24.xml";
    struct Case {
        const char* what;
        std::optional<std::string> xml;
        bool loads;
        std::string line;
        bool refusedAhead = false;  // a switch to the scene is refused before it is entered
    };
    const std::string good = sceneXml(std::string("depth=\"0\" ") + kSize);
    std::string noRegions = good;
    noRegions.replace(good.find("<regions/>"), 10, "");
    const std::vector<Case> cases = {
        {"missing", std::nullopt, false, file + ": scene 24 not loaded: the description file is missing"},
        {"not XML", "<scene depth=\"0\"", false,
         file + ": scene 24 not loaded: the description is not an XML document"},
        {"missing element", noRegions, false,
         file + ": scene 24 not loaded: scene is missing element regions"},
        {"missing attribute", sceneXml(R"(depth="0" width="64" height="48" tilew="16" gravx="0" gravy="0")"),
         false, file + ": scene 24 not loaded: scene is missing attribute tileh"},
        // A missing gravity enters the scene as a missing size does: the load's line names it.
        {"missing gravity", sceneXml(R"(depth="0" width="64" height="48" tilew="16" tileh="16" gravy="0")"),
         false, file + ": scene 24 not loaded: scene is missing attribute gravx"},
        {"missing layer attribute",
         sceneXml(std::string("depth=\"0\" ") + kSize, R"(<layer id="1" name="x"/>)"), false,
         "layer is missing attribute order"},
        {"wrong-typed width",
         sceneXml(R"(depth="0" width="wide" height="48" tilew="16" tileh="16" gravx="0" gravy="0")"), true,
         file + " line 1: scene attribute width is not a number: \"wide\", read as 0"},
        // A gravity that is no finite number would reach the physics world: the scene is refused,
        // with one line naming the attribute.
        {"wrong-typed gravity",
         sceneXml(R"(depth="0" width="64" height="48" tilew="16" tileh="16" gravx="east" gravy="0")"), false,
         file + ": scene 24 not loaded: scene attribute gravx is not a finite number: \"east\"", true},
        {"gravity not a number",
         sceneXml(R"(depth="0" width="64" height="48" tilew="16" tileh="16" gravx="nan" gravy="0")"), false,
         file + ": scene 24 not loaded: scene attribute gravx is not a finite number: \"nan\"", true},
        {"infinite gravity",
         sceneXml(R"(depth="0" width="64" height="48" tilew="16" tileh="16" gravx="0" gravy="1e999")"), false,
         file + ": scene 24 not loaded: scene attribute gravy is not a finite number: \"1e999\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Scene& s = withFiles(c.xml, std::nullopt);
        EXPECT_EQ(s.load(), c.loads);
        EXPECT_TRUE(log.contains(c.line)) << ::testing::PrintToString(log.texts());
        if (c.refusedAhead) {
            EXPECT_EQ(log.texts().size(), 1u) << ::testing::PrintToString(log.texts());
        }
        // The refusal is read before the switch, and writes no line: a fault it leaves to the load
        // is named once, by the load.
        const SceneDescription description = SceneReader::readDescription(24);
        log.clear();
        EXPECT_EQ(SceneReader::refusal(description),
                  c.refusedAhead ? std::optional<std::string>(c.line) : std::nullopt);
        EXPECT_EQ(log.texts(), std::vector<std::string>{});
    }
    // A wrong-typed width with tile data: the grid has no columns and the load is refused.
    log.clear();
    Scene& s =
        withFiles(sceneXml(R"(depth="1" width="wide" height="48" tilew="16" tileh="16" gravx="0" gravy="0")",
                           tileLayer(1)),
                  scn({block(1, 0, {{0, 63, 2, 5}})}));
    EXPECT_FALSE(s.load());
    EXPECT_TRUE(log.contains(
        "assets/data/scene-24.scn: scene 24 not loaded: layer 1: Illegal Grid, sizes cannot be 0."));
}

// A scene or tile side beyond what the engine can picture (the bound is the largest image) or
// below 0 is refused from the description, before any grid is made: one line names the file, the
// attribute and the number, a switch to the scene is refused with the same line, and the scene
// keeps the size it had. A side at the bound loads.
TEST_F(SceneFixture, SizesBeyondTheBoundAreRefused) {
    const std::string file = "assets/data/scene-24.xml: scene 24 not loaded: ";
    // Said of what the side sizes: the scene, or one of its tiles.
    const std::string beyond = " pixels, more than the 8192 a scene may span";
    const std::string tileBeyond = " pixels, more than the 8192 a tile may span";
    struct Case {
        const char* what;
        std::string width, height, tileWidth, tileHeight;
        std::string fault;  // before the sizes in brackets; empty: the scene loads
    };
    const std::vector<Case> cases = {
        {"4473920 wide", "4473920", "480", "32", "32", "scene attribute width is 4473920" + beyond},
        {"the int maximum, tiles of a million", "2147483647", "480", "1000000", "32",
         "scene attribute width is 2147483647" + beyond},
        {"one past the bound high", "864", "8193", "32", "32", "scene attribute height is 8193" + beyond},
        {"tiles of a million", "864", "480", "1000000", "32",
         "scene attribute tilew is 1000000" + tileBeyond},
        {"one past the bound high tiles", "864", "480", "32", "8193",
         "scene attribute tileh is 8193" + tileBeyond},
        {"the int minimum tile height", "864", "480", "32", "-2147483648",
         "scene attribute tileh is -2147483648 pixels, below 0"},
        {"negative width", "-64", "48", "16", "16", "scene attribute width is -64 pixels, below 0"},
        {"every side at the bound", "8192", "8192", "8192", "8192", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A size is checked before the gravity, which would refuse the scene too.
        const std::string xml =
            sceneXml("depth=\"1\" width=\"" + c.width + "\" height=\"" + c.height + "\" tilew=\"" +
                         c.tileWidth + "\" tileh=\"" + c.tileHeight + "\" gravx=\"0\" gravy=\"" +
                         (c.fault.empty() ? "0" : "nan") + "\"",
                     tileLayer(1));
        const std::string line = file + c.fault + " (scene " + c.width + " x " + c.height + ", tiles " +
                                 c.tileWidth + " x " + c.tileHeight + ")";
        Scene& s = withFiles(sceneXml(std::string("depth=\"0\" ") + kSize), std::nullopt);
        ASSERT_TRUE(s.load());
        log.clear();
        withFiles(xml, scn({block(1, 0, {{0, 63, 2, 1}})}));
        EXPECT_EQ(s.load(), c.fault.empty());
        if (c.fault.empty()) {
            EXPECT_EQ(s.sceneWidth, 8192);
            ASSERT_EQ(s.layers.size(), 1u);
            EXPECT_EQ(s.layers[0].tiles->cells.size(), 1u);
            EXPECT_EQ(SceneReader::refusal(SceneReader::readDescription(24)), std::nullopt);
            continue;
        }
        EXPECT_EQ(log.texts(), std::vector<std::string>{line});
        EXPECT_EQ(SceneReader::refusal(SceneReader::readDescription(24)), line);
        EXPECT_EQ((std::vector<int>{s.sceneWidth, s.sceneHeight, s.tileWidth, s.tileHeight}),
                  (std::vector<int>{64, 48, 16, 16}));
    }
}

// Polygons that give no shape are left out with a log line, the rest of the scene loads.
TEST_F(SceneFixture, PolygonsWithoutShapesAreLeftOut) {
    const std::string regions =
        R"(<regions><r type="poly" id="1" name="none" x="0" y="0" w="1" h="1" pts="0"/>)"
        R"(<r type="poly" id="2" name="line" x="0" y="0" w="1" h="1" pts="2,0,0,5,5"/>)"
        R"(<r type="poly" id="3" name="nan" x="0" y="0" w="1" h="1" pts="3,0,0,a,5,5,0"/>)"
        R"(<r type="poly" id="4" name="short" x="0" y="0" w="10" h="10" pts="9,0,0,10,0,10,10"/>)"
        R"(<r type="box" id="5" name="ok" x="0" y="0" w="10" h="10"/></regions>)";
    const std::string terrain =
        R"(<terrainRegions><t type="poly" id="1" name="none" group="" x="0" y="0" r="0" g="0" b="0" w="1" h="1" pts=""/></terrainRegions>)";
    std::string xml = sceneXml(std::string("depth=\"0\" ") + kSize);
    xml.replace(xml.find("<regions/>"), 10, regions);
    xml.replace(xml.find("<terrainRegions/>"), 17, terrain);
    // The decomposer finds nothing to split in the last case.
    SceneReader::decomposePolygon = [](const std::vector<Vec2>&, const SceneReader::PieceCallback&) {
        return false;
    };
    Scene& s = withFiles(xml, std::nullopt);
    const bool loaded = s.load();
    SceneReader::decomposePolygon = nullptr;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(s.regions.keys(), std::vector<int>{5});
    EXPECT_TRUE(s.terrainRegions.empty());
    EXPECT_TRUE(log.contains("polygon with 0 points"));
    EXPECT_TRUE(log.contains("polygon with 2 points"));
    EXPECT_TRUE(log.contains("polygon point 1 is not a number"));
    EXPECT_TRUE(log.contains("polygon names 9 points but gives 3"));
    EXPECT_TRUE(log.contains("polygon outline gives no convex piece"));
}

// Terrain outlines that cannot make a closed chain of edges (no points, a count that is not a
// number) or whose position or points are not numbers are left out with a line naming the file
// and the element; the good outline beside them is kept.
TEST_F(SceneFixture, FaultyOutlinesAreLeftOut) {
    struct Case {
        const char* what;
        std::string outline;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"count 0", R"(x="0" y="0" pts="0")", "wireframe without points"},
        {"empty points", R"(x="0" y="0" pts="")", "wireframe without points"},
        {"count not a number", R"(x="0" y="0" pts="many,0,0,10,0,0,10")", "wireframe without points"},
        {"negative count", R"(x="0" y="0" pts="-3,0,0,10,0,0,10")", "wireframe without points"},
        {"point not a number", R"(x="0" y="0" pts="3,0,0,ten,0,0,10")",
         "outline position or point is not a number; no outline made"},
        {"position not a number", R"(x="left" y="0" pts="3,0,0,10,0,0,10")",
         "outline position or point is not a number; no outline made"},
        // The scene is 64 x 48; an outline may reach 100,000 pixels beyond each edge.
        {"point far below", R"(x="0" y="0" pts="3,0,0,10,0,0,1e25")",
         "outline point (0, 1e+25) lies far outside the scene; no outline made"},
        {"point far left", R"(x="0" y="0" pts="3,0,0,-1e12,0,0,10")",
         "outline point (-1000000000000, 0) lies far outside the scene; no outline made"},
        {"position far right", R"(x="1e12" y="0" pts="3,0,0,10,0,0,10")",
         "outline point (1000000000000, 0) lies far outside the scene; no outline made"},
        {"just past the reach", R"(x="60" y="0" pts="3,0,0,100005,0,0,10")",
         "outline point (100065, 0) lies far outside the scene; no outline made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string xml = sceneXml(std::string("depth=\"0\" ") + kSize);
        // The good outline reaches far beyond the scene's corners, as a world larger than it may.
        xml.replace(xml.find("<terrain/>"), 10,
                    "<terrain><o " + c.outline +
                        R"(/><o x="10" y="20" pts="4,-90000,-90000,90000,-90000,90000,90000,-90000,90000"/></terrain>)");
        log.clear();
        Scene& s = withFiles(xml, std::nullopt);
        ASSERT_TRUE(s.load());
        ASSERT_EQ(s.wireframes.size(), 1u);
        EXPECT_EQ(s.wireframes[0].x, 1);
        EXPECT_TRUE(log.contains("assets/data/scene-24.xml line 1: " + c.line))
            << ::testing::PrintToString(log.texts());
    }
}

// Every entry reads both files again; unload drops the collections and keeps the rest.
TEST_F(SceneFixture, LoadUnloadLoad) {
    Scene& s = scene(10);
    ASSERT_TRUE(s.load());
    s.unload();
    EXPECT_TRUE(s.actors.empty());
    EXPECT_TRUE(s.layers.empty());
    EXPECT_TRUE(s.regions.empty());
    EXPECT_TRUE(s.joints.empty());
    EXPECT_TRUE(s.wireframes.empty());
    EXPECT_TRUE(s.animatedTiles.empty());
    EXPECT_EQ(s.colorBackground, nullptr);
    EXPECT_EQ(s.sceneWidth, 64);
    EXPECT_EQ(s.eventID, 12);
    EXPECT_EQ(s.atlases, (std::vector<int>{1, 3}));
    const int reads = lib->reads["assets/data/scene-10.xml"];
    ASSERT_TRUE(s.load());
    EXPECT_EQ(lib->reads["assets/data/scene-10.xml"], reads + 1);
    EXPECT_EQ(s.actors.keys(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(s.layers.size(), 4u);
    EXPECT_EQ(s.animatedTiles.size(), 1u);
}
