// Level 1's scene description broken in a copy of the built game folder, played through the real
// program from a played save: a scene behaviour list that names an actor behaviour loses that
// behaviour with one log line and the level plays on to its win, as does an outline point far
// beyond the scene; a gravity that is no finite number, or a scene too large to picture, keeps the
// player in the hub, with one log line per click naming the file and the field. And an actor
// behaviour of the game's data, named by a scene, is left out the same way.

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../GameFixture.h"
#include "../PlaytestRun.h"
#include "io/Data.h"
#include "models/Behavior.h"

namespace {

using playtest::FIXTURES;

class BrokenSceneData : public playtest::TestLevelRun {
protected:
    // Level 1 (scene 24) described by `xml`, from a save with level 1 open.
    void level1As(const std::string& xml) {
        copyGame({{"assets/data/scene-24.xml", xml}});
        writeSave(playedSave({"unlocked"}));
    }
    // Clicks the hub's button for level 1 twice: each click is refused with `line`, the hub goes on
    // (no switch, nothing more logged after the second click), and the program ends well.
    void expectTheHubToRefuseLevel1(const std::string& line) {
        const playtest::fs::path input = dir / "clicks.txt";
        std::ofstream(input) << playtest::TITLE_TO_HUB
                             << "862 mousemove 90 116\n877 mousedown 90 116\n882 mouseup 90 116\n"
                                "1000 mousedown 90 116\n1005 mouseup 90 116\n";
        const playtest::Outcome r = play(input, 1300);
        ASSERT_EQ(r.status, 0) << r.errors << r.log;
        EXPECT_EQ(count(r.log, "Switching to scene 24"), 0u) << r.log;
        EXPECT_EQ(count(r.log, line), 2u) << r.log;
        EXPECT_EQ(r.log.substr(r.log.rfind(line) + line.size()), "\n") << "nothing after the second click";
        EXPECT_EQ(statusOf(readSave(), 1), "unlocked");
    }
};

TEST_F(BrokenSceneData, AnActorBehaviourOnTheSceneIsLeftOutAndTheLevelIsWon) {
    level1As(playtest::readText(FIXTURES / "scenes/scene-24-with-an-actor-behaviour.xml"));
    const playtest::Outcome r = play(FIXTURES / "replays/level-01-win.txt", 2600);
    ASSERT_EQ(r.status, 0) << r.errors << r.log;
    EXPECT_EQ(count(r.log, "Switching to scene 24"), 1u) << r.log;
    const std::string line =
        ": behaviour 14 \"Back and Forth Horizontally\" is an actor behaviour and has no actor; left out";
    EXPECT_EQ(count(r.log, line), 1u) << r.log;
    EXPECT_EQ(count(r.log, "Scene 24 \""), 1u) << "the line names the scene";
    expectSolved();
}

// An outline point far beyond the scene (found by fuzzing) loses that outline with one line naming
// the file, and the level plays on to its win.
TEST_F(BrokenSceneData, AnOutlinePointFarOutsideTheSceneIsLeftOutAndTheLevelIsWon) {
    level1As(playtest::readText(FIXTURES / "scenes/scene-24-with-a-huge-outline-point.xml"));
    const playtest::Outcome r = play(FIXTURES / "replays/level-01-win.txt", 2600);
    ASSERT_EQ(r.status, 0) << r.errors << r.log;
    EXPECT_EQ(count(r.log, "Switching to scene 24"), 1u) << r.log;
    EXPECT_EQ(count(r.log, "assets/data/scene-24.xml line 57: outline point (0, 1e+25) lies far outside the "
                           "scene; no outline made"),
              1u)
        << r.log;
    expectSolved();
}

// The hub's button for level 1, clicked twice: each click is refused with the load's line.
TEST_F(BrokenSceneData, AGravityThatIsNoNumberKeepsThePlayerInTheHub) {
    struct Case {
        const char* attribute;
        const char* text;
        const char* gravity;  // in place of the fixture's
    };
    const std::string fixture = playtest::readText(FIXTURES / "scenes/scene-24-with-nan-gravity.xml");
    const std::string given = "gravx=\"nan\" gravy=\"10\"";
    for (const Case& c : {Case{"gravx", "nan", "gravx=\"nan\" gravy=\"10\""},
                          Case{"gravy", "1e999", "gravx=\"0\" gravy=\"1e999\""}}) {
        SCOPED_TRACE(c.gravity);
        std::string xml = fixture;
        xml.replace(xml.find(given), given.size(), c.gravity);
        TearDown();
        SetUp();
        level1As(xml);
        expectTheHubToRefuseLevel1("assets/data/scene-24.xml: scene 24 not loaded: scene attribute " +
                                   std::string(c.attribute) + " is not a finite number: \"" + c.text + "\"");
    }
}

// Level 1's scene too wide to picture, each with its tile-layer file (found by fuzzing: the
// darkness of the spawn, sized from the scene in int, asked for 10 GB at 4,473,920 pixels and
// overflowed at the int maximum). The hub refuses the level with one line per click naming the
// file and the number.
TEST_F(BrokenSceneData, ASceneTooLargeToPictureKeepsThePlayerInTheHub) {
    struct Case {
        const char* fixture;  // in scenes/, .xml and .scn
        const char* fault;
    };
    const Case cases[] = {
        {"scene-24-4473920-wide",
         "scene attribute width is 4473920 pixels, more than the 8192 a scene may span (scene 4473920 x 480, "
         "tiles 32 x 32)"},
        {"scene-24-2147483647-wide",
         "scene attribute width is 2147483647 pixels, more than the 8192 a scene may span (scene "
         "2147483647 x 480, tiles 1000000 x 32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TearDown();
        SetUp();
        const playtest::fs::path files = FIXTURES / "scenes" / c.fixture;
        copyGame({{"assets/data/scene-24.xml", playtest::readText(files.string() + ".xml")},
                  {"assets/data/scene-24.scn", playtest::readText(files.string() + ".scn")}});
        writeSave(playedSave({"unlocked"}));
        expectTheHubToRefuseLevel1("assets/data/scene-24.xml: scene 24 not loaded: " + std::string(c.fault));
    }
}

// An actor behaviour and an actor event script of the game's data, each named in turn by the
// plain scene's own behaviour list: the scene starts without it, one line names the scene and the
// behaviour, and the scene runs on. The engine tells them from the scene's own behaviours by their
// type alone, so one of each kind stands for all of them.
class ActorBehaviourOnAScene : public gamerules::GameFixture {};

TEST_F(ActorBehaviourOnAScene, IsLeftOutWithOneLineAndTheSceneRunsOn) {
    enter(gamerules::kPlainScene);
    std::vector<std::pair<int, std::string>> actorBehaviours;
    for (bool isEvent : {false, true})
        for (const auto& [id, b] : zentrel::Data::instance()->behaviors)
            if (b && b->type == "actor" && b->isEvent == isEvent) {
                actorBehaviours.emplace_back(id, b->name);
                break;
            }
    ASSERT_EQ(actorBehaviours.size(), 2u);
    for (const auto& [id, name] : actorBehaviours) {
        SCOPED_TRACE(name);
        TearDown();
        stage.reset();
        dataOverrides = {{"assets/data/scene-38.xml", gamerules::plainSceneWith(id, {})}};
        log.clear();
        enter(gamerules::kPlainScene);
        frames(10);
        EXPECT_FALSE(engine->behaviors->hasBehavior(name));
        const std::string line = ": behaviour " + std::to_string(id) + " \"" + name +
                                 "\" is an actor behaviour and has no actor; left out";
        long lines = 0;
        for (const std::string& t : log.texts()) lines += t.find(line) != std::string::npos;
        EXPECT_EQ(lines, 1) << ::testing::PrintToString(log.texts());
        EXPECT_TRUE(log.contains("Scene 38 \""));
    }
}

}  // namespace
