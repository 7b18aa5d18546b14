/*
 * Turns small pieces of game XML into a GameModel and checks the result: settings, groups and
 * collisions, typed game attributes, tile shapes, atlases and autotile formats. Each test fills a
 * Parts, model() wraps it in a complete game element and parses it, and the test reads the fields
 * of the model. The collision matrix is static, so it describes the model built last; the fixture
 * clears it after each test together with the NO_PHYSICS switch. Tests that expect a report create
 * their LogCapture before they build the model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "io/GameModel.h"
#include "models/EngineConfig.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

// Inner XML for each section, plus extra attributes for the game element itself. A default Parts
// gives empty sections and a defaultSceneID of 4; setting root to "" leaves that attribute out.
struct Parts {
    // The value of root begins with a space because model() appends it straight after scale="2";
    // without the space the two attributes would run together and the XML would not be well
    // formed.
    std::string groups, cgroups, atlases, attributes, autotiles, collisions, root = R"( defaultSceneID="4")";
};

// Builds a game model from a game description with the given children.
std::unique_ptr<GameModel> model(const Parts& p) {
    std::string text = R"(<game name="G" width="10" height="20" awidth="30" aheight="40" scale="2")" +
                       p.root + ">" + "<collisions>" + p.collisions + "</collisions><atlases>" + p.atlases +
                       "</atlases><autotileFormats>" + p.autotiles + "</autotileFormats><groups>" + p.groups +
                       "</groups><cgroups>" + p.cgroups + "</cgroups><attributes>" + p.attributes +
                       "</attributes></game>";
    auto doc = XmlDocument::parse(text, "assets/data/game.xml");
    EXPECT_NE(doc, nullptr);
    return std::make_unique<GameModel>(doc->root());
}

// Reduces the groups to their ids in list order, so that one comparison covers both membership and
// order.
std::vector<int> ids(const std::vector<GroupDef>& groups) {
    std::vector<int> out;
    for (const auto& g : groups) out.push_back(g.ID);
    return out;
}

class GameModelTest : public ::testing::Test {
protected:
    // Both are static and outlive a test: NO_PHYSICS left at true would put later models into
    // simple collision mode.
    void TearDown() override {
        EngineConfig::NO_PHYSICS = false;
        GameModel::collisionMap.clear();
    }
};

}  // namespace

// awidth goes to actualWidth, apart from width. A missing defaultSceneID reads as 0.
TEST_F(GameModelTest, SettingsAndDefaultScene) {
    auto m = model({});
    EXPECT_EQ(m->name, "G");
    EXPECT_EQ(m->height, 20);
    EXPECT_EQ(m->actualWidth, 30);
    EXPECT_EQ(m->scale, 2);
    EXPECT_EQ(m->defaultSceneID, 4);
    Parts p;
    p.root = "";
    EXPECT_EQ(model(p)->defaultSceneID, 0);
}

// Groups from the XML come first in document order, followed by the default ids -2, 0, 1, 2, 3.
// The matrix is square and indexed by group id, so a highest id of 9 gives 10 rows, with unused
// ones for 6 to 8 and none for -2.
TEST_F(GameModelTest, GroupsAndTheCollisionMatrix) {
    Parts p;
    p.groups = R"(<g id="4" name="a"/><g id="5" name="b"/><g id="9" name="c"/>)";
    p.cgroups = R"(<c g1="4" g2="5"/><c g1="4" g2="4"/>)";
    auto m = model(p);
    EXPECT_EQ(ids(m->groups), (std::vector<int>{4, 5, 9, -2, 0, 1, 2, 3}));
    ASSERT_EQ(GameModel::collisionMap.size(), 10u);
    EXPECT_EQ(GameModel::collisionMap[9].size(), 10u);
    // One pair sets both cells: g1="4" g2="5" marks [4][5] and [5][4].
    EXPECT_TRUE(GameModel::collisionMap[4][5]);
    EXPECT_TRUE(GameModel::collisionMap[5][4]);
    EXPECT_TRUE(GameModel::collisionMap[4][4]);
    EXPECT_FALSE(GameModel::collisionMap[5][5]);
    // Each pair adds a partner to both of its sides, and repeats are kept: the pair 4, 5 gives
    // group 4 the entry 5, then the pair 4, 4 gives it 4 twice.
    EXPECT_EQ(*m->groupsCollidesWith.find(4), (std::vector<int>{5, 4, 4}));
    EXPECT_EQ(*m->groupsCollidesWith.find(5), (std::vector<int>{4}));

    auto bare = model({});
    EXPECT_EQ(ids(bare->groups), (std::vector<int>{-2, 0, 1, 2, 3}));
    // The highest default id is 3, hence 4 rows. The 10 rows of the first model are gone, although
    // that model still exists.
    EXPECT_EQ(GameModel::collisionMap.size(), 4u);
    EXPECT_TRUE(bare->groupsCollidesWith.empty());
}

// With NO_PHYSICS set, the matrix stays false throughout and the pairs are made without any
// cgroups in the XML: one for each of the five default groups.
TEST_F(GameModelTest, SimpleCollisionModePairsEveryGroupWithRegions) {
    EngineConfig::NO_PHYSICS = true;
    auto m = model({});
    EXPECT_EQ(m->collisionGroups.size(), 5u);
    for (const auto& row : GameModel::collisionMap)
        for (bool b : row) EXPECT_FALSE(b);
    // The region group is also paired with itself, which adds -2 from both sides; that is why -2
    // stands twice here, while group 1 has it once.
    EXPECT_EQ(*m->groupsCollidesWith.find(GameModel::REGION_ID), (std::vector<int>{-2, -2, 0, 1, 2, 3}));
    EXPECT_EQ(*m->groupsCollidesWith.find(1), std::vector<int>{-2});
}

// A pair naming a group the matrix has no row for is kept out of the matrix (it would write
// outside it) and reported; its partner lists are still made.
TEST_F(GameModelTest, PairOutsideTheMatrixIsReportedNotWritten) {
    platform::LogCapture log;
    Parts p;
    // No groups are listed, so the rows are 0 to 3. The first two pairs each have one id outside
    // that range, and the third must still be entered after them.
    p.cgroups = R"(<c g1="2" g2="7"/><c g1="-2" g2="1"/><c g1="0" g2="1"/>)";
    auto m = model(p);
    ASSERT_EQ(GameModel::collisionMap.size(), 4u);
    EXPECT_TRUE(GameModel::collisionMap[0][1]);
    EXPECT_EQ(*m->groupsCollidesWith.find(7), std::vector<int>{2});
    EXPECT_TRUE(
        log.contains("assets/data/game.xml line 1: collision pair 2, 7 names a group outside 0 to 3"));
    EXPECT_TRUE(log.contains("collision pair -2, 1"));
}

// An absurd group id would make the matrix billions of cells; the group stays listed, its pairs
// stay out of the matrix, and both are reported.
TEST_F(GameModelTest, HugeGroupIdIsKeptOutOfTheMatrix) {
    platform::LogCapture log;
    Parts p;
    p.groups = R"(<g id="6" name="a"/><g id="2000000000" name="huge"/>)";
    p.cgroups = R"(<c g1="6" g2="2000000000"/><c g1="6" g2="0"/>)";
    auto m = model(p);
    EXPECT_EQ(ids(m->groups), (std::vector<int>{6, 2000000000, -2, 0, 1, 2, 3}));
    // The size follows the highest id within the limit: 6 gives 7 rows, and 2000000000 does not
    // count.
    ASSERT_EQ(GameModel::collisionMap.size(), 7u);
    EXPECT_TRUE(GameModel::collisionMap[6][0]);
    EXPECT_EQ(*m->groupsCollidesWith.find(6), (std::vector<int>{2000000000, 0}));
    EXPECT_TRUE(log.contains("group 2000000000 \"huge\" has an id above 4095; not in the collision matrix"));
    EXPECT_TRUE(log.contains("collision pair 6, 2000000000 names a group outside 0 to 6"));
}

// The tag of each child picks the type and its name attribute the key. A tag that is not a known
// kind, here int, adds nothing.
TEST_F(GameModelTest, GameAttributes) {
    platform::LogCapture log;
    Parts p;
    p.attributes = R"(
        <bool name="b1" value="TRUE"/><boolean name="b2" value="true"/>
        <number name="n1" value="12abc"/><number name="n2" value="abc"/><number name="n3" value=" 3"/>
        <list name="l"><i order="2" value="two"/><i order="0" value="zero"/><i order="-1" value="gone"/><i order="2" value="TWO"/></list>
        <map name="m"><e key="a" value="1"/><e key="a" value="2"/></map>
        <text name="t" value=""/><int name="skipped" value="1"/><number name="n1" value="7"/>)";
    auto m = model(p);
    const auto& a = m->gameAttributes;
    // The comparison is case-sensitive, so "TRUE" is false, and it is reported because it is not a
    // boolean text at all.
    EXPECT_EQ(a.get("b1"), platform::Value(false));
    EXPECT_TRUE(log.contains("bool attribute value is not a boolean: \"TRUE\", read as false"));
    EXPECT_EQ(a.get("b2"), platform::Value(true));
    EXPECT_TRUE(a.get("n1").isFloat());
    EXPECT_EQ(a.get("n1").asFloat(), 7);  // a later attribute of the same name replaces it
    // A text with no leading number reads as NaN. NaN is unequal to itself, so it has to be tested
    // with isnan.
    EXPECT_TRUE(std::isnan(a.get("n2").asFloat()));
    EXPECT_EQ(a.get("n3").asFloat(), 3);
    const auto& list = *a.get("l").listRef();
    // An item is written to the slot its order names: 0 and 2 are filled, 1 stays null, -1 is
    // dropped, and the second item with order 2 overwrites the first.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], platform::Value("zero"));
    EXPECT_TRUE(list[1].isNull());
    EXPECT_EQ(list[2], platform::Value("TWO"));
    EXPECT_EQ(a.get("m").mapRef()->get("a"), platform::Value("2"));
    EXPECT_TRUE(a.get("t").isString());
    EXPECT_FALSE(a.has("skipped"));
    std::vector<std::string> order;
    for (const auto& [k, v] : a) order.push_back(k);
    // n1 stays third although its final value came last: replacing a value keeps the first
    // position of its key.
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b2", "n1", "n2", "n3", "l", "m", "t"}));
}

// The length is the highest accepted order plus one, so order 1 gives two items. The refused order
// must not count, or the list would need two billion slots.
TEST_F(GameModelTest, HugeListOrderIsDroppedNotAllocated) {
    platform::LogCapture log;
    Parts p;
    p.attributes = R"(<list name="l"><i order="2000000000" value="x"/><i order="1" value="y"/></list>)";
    auto m = model(p);
    EXPECT_EQ(m->gameAttributes.get("l").listRef()->size(), 2u);
    EXPECT_TRUE(log.contains("i order 2000000000 is too large"));
}

TEST_F(GameModelTest, TileShapesAreScaledBy3Point1AndCounterClockwise) {
    Parts p;
    // Points are separated by # and their x and y by a comma. Each coordinate is multiplied by
    // 3.1, so 10 becomes 31 and 40 becomes 124.
    p.collisions = R"(<s id="3" pts="10,20#30,40#10,40"/><s id="4" pts="1,1#2"/>)";
    auto m = model(p);
    const auto& v = m->shapes.find(3)->vertices;
    ASSERT_EQ(v.size(), 3u);
    // (31, 62), (93, 124), (31, 124) already wind the required way.
    EXPECT_NEAR(v[0].x, 31, 1e-12);
    EXPECT_NEAR(v[0].y, 62, 1e-12);
    EXPECT_NEAR(v[1].x, 93, 1e-12);
    EXPECT_NEAR(v[1].y, 124, 1e-12);
    EXPECT_NEAR(v[2].x, 31, 1e-12);
    // The second point is just "2". Its missing y becomes NaN here, whereas readPoint gives 0 for
    // a missing y.
    EXPECT_TRUE(std::isnan(m->shapes.find(4)->vertices[1].y));
}

// Member ids are separated by commas. The empty piece after a trailing comma adds nothing, but an
// empty piece in the middle and one without digits each read as 0, so "3,,x," gives 3, 0, 0.
TEST_F(GameModelTest, AtlasMembersAndStartFlags) {
    struct Case {
        const char* attrs;
        std::vector<int> members;
        bool active;
    };
    // allScenes decides when it is present, so its "false" beats start="true" in the second case.
    // start counts only when allScenes is missing, and it too must be exactly "true".
    const Case cases[] = {
        {R"(members="3,5,7," allScenes="true")", {3, 5, 7}, true},
        // Without the trailing comma the last id is still a member.
        {R"(members="3,5,7" allScenes="false" start="true")", {3, 5, 7}, false},
        {R"(members="5" start="true")", {5}, true},
        {R"(members="" start="false")", {}, false},
        {R"(members="3,,x," start="TRUE")", {3, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Parts p;
        p.atlases = std::string(R"(<a id="2" name="n" )") + c.attrs + "/>";
        auto m = model(p);
        // find returns a pointer to the stored pointer, hence the two dereferences.
        const Atlas& a = **m->atlases.find(2);
        EXPECT_EQ(a.members, c.members) << c.attrs;
        EXPECT_EQ(a.active, c.active) << c.attrs;
        // allScenes holds the outcome, not the attribute: for members="5" start="true" it is true
        // although the XML has no allScenes.
        EXPECT_EQ(a.allScenes, c.active) << c.attrs;
    }
}

// flag lists single values and inclusive ranges, so "0,4-6" covers 0, 4, 5 and 6. Where two
// children claim the same flag, the later one gets it.
TEST_F(GameModelTest, AutotileFlagsAndPoints) {
    platform::LogCapture log;
    Parts p;
    p.autotiles = R"(<f name="F" id="2" across="3" down="1">
        <c corners="0,0 8,0 0,8 8,8" flag="0,4-6"/>
        <c corners="1,1 2,2" flag="6,-3,250-2000000000"/>
      </f>)";
    auto m = model(p);
    const AutotileFormat& f = **m->autotileFormats.find(2);
    EXPECT_EQ(f.tilesDown, 1);
    // "-3" is the range from "" (0) to 3, so the second child took 0 to 3 and 6 from the first,
    // and covers 250 to 255.
    EXPECT_EQ(f.animIndex[0], 0);
    EXPECT_EQ(f.animIndex[3], 0);
    // Indexes are given out as flags go up from 0, not in the order of the children. Flag 0
    // belongs to the second child, which becomes index 0; flag 4 brings in the first child as
    // index 1; flag 7 has no child and gets index 2.
    EXPECT_EQ(f.animIndex[4], 1);
    EXPECT_EQ(f.animIndex[5], 1);
    EXPECT_EQ(f.animIndex[6], 0);
    EXPECT_EQ(f.animIndex[7], 2);  // empty
    EXPECT_EQ(f.animIndex[255], 0);
    // The count includes the empty entry: two children plus index 2, whose corners are null.
    EXPECT_EQ(f.autotileArrayLength, 3);
    EXPECT_EQ(f.defaultAnimationIndex, 0);
    EXPECT_EQ(f.animCorners[2], nullptr);
    // Fewer than four points: the missing corners are (0, 0).
    EXPECT_DOUBLE_EQ(f.animCorners[0]->tr.x, 2);
    EXPECT_DOUBLE_EQ(f.animCorners[0]->br.x, 0);
    EXPECT_DOUBLE_EQ(f.animCorners[1]->br.y, 8);
    EXPECT_TRUE(log.contains("autotile flag 250-2000000000 goes beyond 255"));

    // A y that is missing or has no number reads as 0, and a coordinate may be hexadecimal: "0x10"
    // is 16.
    EXPECT_DOUBLE_EQ(m->readPoint("3,x").x, 3);
    EXPECT_DOUBLE_EQ(m->readPoint("3,x").y, 0);
    EXPECT_DOUBLE_EQ(m->readPoint("7").x, 7);
    EXPECT_DOUBLE_EQ(m->readPoint("7").y, 0);
    EXPECT_DOUBLE_EQ(m->readPoint("-2,0x10").y, 16);
}
