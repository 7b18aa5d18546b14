// The content pipeline (tools/content): it gives the same bytes on every run and the committed
// assets/ are what the sources make; the registry's table finds each script class's logic; and a
// fault in any source is named with its file and line, and nothing is written. The table of faults
// runs the tool's library in-process; a few of its cases run the program, for its command line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include "Content.h"
#include "Rules.h"
#include "ScratchFolder.h"
#include "Source.h"
#include "Sprites.h"
#include "Tool.h"

namespace fs = std::filesystem;
using namespace contenttest;

namespace {

struct RunResult {
    int status;
    std::string errors;
};

// Runs the pipeline from `sources` into `out`, collecting what it writes to stderr.
RunResult runPipeline(const fs::path& sources, const fs::path& out, const fs::path& scratch) {
    const fs::path err = scratch / "stderr.txt";
    const std::string cmd = std::string("'") + BUILD_CONTENT + "' '" + sources.string() + "' '" +
                            out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, readAll(err)};
}

// Runs the script generator on the table in `sources` with the logic in `logic`, into `out`; its
// stderr goes to `err`. The exit status.
int makeScripts(const fs::path& sources, const fs::path& out, const fs::path& logic, const fs::path& err) {
    const std::string cmd = std::string("'") + BUILD_CONTENT + "' '" + sources.string() + "' --scripts '" +
                            out.string() + "' '" + logic.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST_F(Scratch, ThePipelineIsReproducibleAndTheCommittedAssetsAreItsOutput) {
    ASSERT_EQ(runPipeline(CONTENT_SOURCES, dir / "a", dir).status, 0);
    ASSERT_EQ(runPipeline(CONTENT_SOURCES, dir / "b", dir).status, 0);
    const auto a = tree(dir / "a");
    EXPECT_EQ(a, tree(dir / "b"));
    const auto committed = tree(ASSETS);
    for (const auto& [path, bytes] : a) {
        auto it = committed.find(path);
        ASSERT_NE(it, committed.end()) << path << " is not in assets/";
        EXPECT_TRUE(it->second == bytes) << path << " differs from what the sources make";
    }
    EXPECT_EQ(a.size(), committed.size()) << "assets/ holds files the sources do not make";

    // A second run over its own output changes nothing.
    const auto stamp = fs::last_write_time(dir / "a/data/game.xml");
    ASSERT_EQ(runPipeline(CONTENT_SOURCES, dir / "a", dir).status, 0);
    EXPECT_EQ(fs::last_write_time(dir / "a/data/game.xml"), stamp);
}

// The registry's table finds a class's logic in whichever folder of the scripts tree holds its
// header; two headers of one name would make the table's choice arbitrary, so they stop the build.
TEST_F(Scratch, TheRegistryTableIncludesEachClassFromItsFolderAndRefusesTwoHeadersOfOneName) {
    const fs::path logic = dir / "logic", out = dir / "out", err = dir / "stderr.txt";
    const auto makeTable = [&] { return makeScripts(CONTENT_SOURCES, out, logic, err); };
    fs::create_directories(logic / "vorrim/deep");
    fs::create_directories(out);
    std::ofstream(logic / "vorrim/deep/Design_2_2_movement.h") << "\n";
    std::ofstream(logic / "vorrim/Notes.h") << "\n";  // a shared header no class is named after

    ASSERT_EQ(makeTable(), 0) << readAll(err);
    const std::string table = readAll(out / "ScriptTable.cpp");
    EXPECT_NE(table.find("#include \"scripts/vorrim/deep/Design_2_2_movement.h\""), std::string::npos);
    EXPECT_NE(table.find("makeScript<scripts::Design_2_2_movement>"), std::string::npos);
    EXPECT_NE(table.find("makeScript<scripts::shape::Design_7_7_attach>"), std::string::npos);
    EXPECT_EQ(table.find("Notes.h"), std::string::npos);

    fs::remove_all(out);
    fs::create_directories(out);
    fs::create_directories(logic / "boulders");
    std::ofstream(logic / "boulders/Design_2_2_movement.h") << "\n";
    EXPECT_EQ(makeTable(), 1);
    const std::string errors = readAll(err);
    EXPECT_NE(errors.find("two headers named Design_2_2_movement.h"), std::string::npos) << errors;
    EXPECT_NE(errors.find("boulders/Design_2_2_movement.h"), std::string::npos) << errors;
    EXPECT_NE(errors.find("vorrim/deep/Design_2_2_movement.h"), std::string::npos) << errors;
    EXPECT_TRUE(fs::is_empty(out)) << "a refused table writes nothing";
}

// A figure's picture facing right is its picture facing left mirrored, pixel for pixel: a part drawn
// on one side in both (a helmet's brim, a band) points backwards in one of them, and which way a
// man faces is what decides whether he sees the Vorrim.
TEST(ContentArt, EveryPictureFacingRightMirrorsTheOneFacingLeft) {
    content::Palette palette;
    palette.load(content::readSource(CONTENT_SOURCES, "palette.txt"));
    const std::map<std::string, content::Image> art = content::readArt(CONTENT_SOURCES, "art.txt", palette);
    int pairs = 0;
    for (const auto& [name, left] : art) {
        const size_t at = name.find("left");
        if (at == std::string::npos) continue;
        const auto right = art.find(std::string(name).replace(at, 4, "right"));
        if (right == art.end()) continue;
        SCOPED_TRACE(name + " and " + right->first);
        ++pairs;
        ASSERT_EQ(right->second.width, left.width);
        ASSERT_EQ(right->second.height, left.height);
        int wrong = 0;
        for (int y = 0; y < left.height; ++y)
            for (int x = 0; x < left.width; ++x)
                if (right->second.at(left.width - 1 - x, y) != left.at(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels that do not mirror";
    }
    EXPECT_GT(pairs, 0);
}

// The shapes and the registry's table made from a small table with every kind of row and attribute
// are the ones kept beside it, byte for byte: a change to what the generator writes shows as a
// change of tests/fixtures/script-table/expected/.
TEST_F(Scratch, TheScriptsOfASmallTableAreTheKeptOnes) {
    const fs::path fixture = fs::path(ZENTREL_FIXTURES) / "script-table";
    ASSERT_EQ(makeScripts(fixture, dir, fixture / "logic", dir / "stderr.txt"), 0)
        << readAll(dir / "stderr.txt");
    for (const char* name : {"ScriptShapes.h", "ScriptTable.cpp"}) {
        SCOPED_TRACE(name);
        const fs::path kept = fixture / "expected" / (std::string(name) + ".expected");
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(readAll(dir / name), readAll(kept));
    }
}

namespace {

// A source broken in one place, `from` in `file` replaced by `to`, and what the tool says of it.
struct FaultCase {
    const char* file;
    const char* from;
    const char* to;
    const char* expected;
};

// The table of faults.
const FaultCase FAULTS[] = {
    {"tiles.txt", "SSSLsSSSSSSSSSSS\n", "SSSLsSSSSSSSSSS\n",
     "tiles.txt:8: a row of 15 pixels where 16 are expected"},
    {"tiles.txt", "SSSLsSSSSSSSSSSS\n", "SSSLsSSSSSSSSSS?\n",
     "tiles.txt:8: the character '?' is not in the palette"},
    {"scenes/title.txt", "legend M stone-moss\n", "", "the map character 'M' has no legend"},
    {"scenes/title.txt", "new scene = 99", "next scene = 99",
     "the behaviour Design_32_32_continue has no attribute \"next scene\""},
    {"scenes/title.txt", "actor 186 120 348 1", "actor 185 120 348 1", "no actor type has the id 185"},
    {"scenes/title.txt", "legend p pebbles\n", "legend p gravel\n", "the tileset Cavern has no tile gravel"},
    {"scenes/title.txt", "\n######################################################\nend", "\nend",
     "the map has 29 rows where 30 are expected"},
    {"content.txt", "tileset 63 tiles.txt", "tileset 63 tiles.txt 16\n#", "content.txt:31: expected"},
    {"content.txt", "font 96 x Menu", "font 14 x Menu", "content.txt:36: the resource id 14 is used twice"},
    {"content.txt", "palette palette.txt", "palette colours.txt", "colours.txt: cannot be read"},
    {"scenes/title.txt", "tile-layer 1 63", "tile-layer 1 65", "no tileset has the id 65"},
    {"content.txt", "tileset 63 ", "tileset 40000 ", "content.txt:31: a tileset id lies between 0 and 32767"},
    {"tiles.txt", "tile crystals open 900,150,150", "tile crystals open 900,155,150",
     "frame times are tens of milliseconds"},
    {"tiles.txt", "tile crystals open 900,150,150", "tile crystals open 900,150",
     "a row of 48 pixels where 32"},
    {"font.txt", "glyph - .... ", "glyph - ................. ", "glyph - is wider than 16 pixels"},
    // A letter has its 7 rows, or 9 when it hangs below the line; 8 is neither.
    {"font.txt", "glyph - .... .... .... #### .... .... ....",
     "glyph - .... .... .... #### .... .... .... ....",
     "font.txt:46: expected \"glyph CHAR\" and 7 rows, or 9 for a letter that hangs below the line"},
    // The plates: what is put together, and where.
    {"hub-plates.txt", "art page-plate 25 36", "art page-plat 25 36",
     "hub-plates.txt:22: no picture of the art is named page-plat"},
    {"hub-plates.txt", "art level-socket 72 359 9 76 0", "art level-socket 72 459 9 76 0",
     "hub-plates.txt:18: it does not fit in the picture"},
    {"hub-plates.txt", "text y 2 63 48 i", "text y 2 63 48 ~", "hub-plates.txt:25: no glyph draws \"~\""},
    {"hub-plates.txt", "size 864 480\n", "", "hub-plates.txt:12: the size must come first"},
    {"content.txt", "plates 18 hub-plates.txt", "plates 3 hub-plates.txt",
     "content.txt:76: the resource id 3 is used twice"},
    {"actors.txt", "use Design_14_14_BackandForthHorizontally\n",
     "use Design_14_14_BackandForthHorizontally | Sped = 3\n", "has no attribute \"Sped\""},
    {"actors.txt", "actor 12 | Archaeologist", "actor 13 | Archaeologist",
     "actor type 13 needs the sprite 14"},
    {"actors.txt", "events ActorEvents_12", "events ActorEvents_13",
     "no actor event script has the class ActorEvents_13"},
    {"actors.txt", "use Design_21_21_devoured", "use Design_20_20_resetandnew",
     "actors.txt:16: Design_20_20_resetandnew is a behaviour of a scene, not of an actor"},
    {"scenes/hub.txt", "use Design_115_115_mainmenuarea", "use Design_14_14_BackandForthHorizontally",
     "scenes/hub.txt:17: Design_14_14_BackandForthHorizontally is a behaviour of an actor, not of a scene"},
    {"sprites.txt", "anim 0 | 1 | arch-left |", "anim 0 | 1 | arch-lft |", "no picture is named arch-lft"},
    {"sprites.txt", "anim 6 | walk left | arch-left,arch-left-step | 150,150",
     "anim 6 | walk left | arch-left,arch-left-step | 150", "each frame has one frame time"},
    {"sprites.txt", "anim 0 | 1 | arch-left | 100 | loop | box 3 0 10 32",
     "anim 0 | 1 | arch-left | 100 | loop | box 3 0 10 33", "the box lies outside the frame"},
    {"sprites.txt", "anim 1 | 2 | arch-left-arm", "anim 1 | 1 | arch-left-arm",
     "the animation 1 is named twice in sprite Archaeologist"},
    {"levels/level-01.txt", "\n.....a..............b......\n", "\n.....a..............b..?...\n",
     "levels/level-01.txt:28: the map character '?' has no legend"},
    {"levels/level-01.txt", "\n.....a..............b......\n", "\n.....a..............b.....\n",
     "levels/level-01.txt:28: a map row of 26 cells where 27 are expected"},
    {"levels/level-01.txt", "devour 2\n", "devour 3\n",
     "levels/level-01.txt:7: the devour number 3 is more than the 2 intruders placed: the level could "
     "not be won"},
    {"levels/level-01.txt",
     ".....a..............b......\n=======......=============.\n#######......##############\n"
     "###########################\n###########################\n",
     ".........a..........b......\n=======......=============.\n#######......##############\n"
     "#######......##############\n#######......##############\n",
     "levels/level-01.txt:28: the Archaeologist at column 9 has no ground under it and would fall off "
     "the "
     "screen"},
    {"levels/level-01.txt", "Speed = 4 | Initial Direction = -1 |", "Speed = 4 |",
     "levels/level-01.txt:28: the Archaeologist at column 5 walks with no \"Initial Direction\" (1 right, "
     "-1 left) and would never move"},
    {"levels/level-01.txt", "Speed = 4 | Initial Direction = -1 |", "Speed = 4 | Initial Direction = 0 |",
     "levels/level-01.txt:28: the Archaeologist at column 5 walks with no \"Initial Direction\""},
    {"levels/level-01.txt", "run speed = 15 | Speed = 4 |", "run speed = 150 | Speed = 4 |",
     "levels/level-01.txt:28: the Archaeologist at column 5 has a \"run speed\" of 150, faster than 50 "
     "either way (5 pixels a step): too fast to be seen"},
    {"levels/level-01.txt", "| Speed = 4 |", "| Speed = -51 |",
     "levels/level-01.txt:28: the Archaeologist at column 5 has a \"Speed\" of -51, faster than 50"},
    {"levels/level-01.txt", "end\n", "end\nat 20 10 | run speed = 120\n",
     "levels/level-01.txt:28: the Archaeologist at column 20 has a \"run speed\" of 120, faster than 50"},
    {"actors.txt", "Minimum Speed = 3 | Maximum Speed = 6 |", "Minimum Speed = 3 | Maximum Speed = 60 |",
     "levels/level-45.txt:34: the Drone at column 10 has a \"Maximum Speed\" of 60, faster than 50"},
    {"levels/level-01.txt", "legend r actor 29\n", "legend r actor 28\n",
     "levels/level-01.txt:14: no actor type has the id 28"},
    {"levels/level-01.txt", "legend = tile ground-top", "legend = tile ground-tip",
     "levels/level-01.txt:9: the tileset Ground has no tile ground-tip"},
    {"levels/level-01.txt", "legend r actor 29", "legend r actor 29 | facing = left",
     "levels/level-01.txt:14: no behaviour of actor type Boulder has the attribute \"facing\""},
    {"levels/level-01.txt", "end\n", "end\nat 4 10 | facing = right\n",
     "levels/level-01.txt:34: no actor stands at column 4, row 10"},
    {"levels/level-01.txt", "end\n", "end\nat 5 10 | facng = right\n",
     "levels/level-01.txt:34: no behaviour of actor type Archaeologist has the attribute \"facng\""},
    {"levels/level-01.txt", "end\n", "end\nat 5 10 | the horror = @9 9\n",
     "levels/level-01.txt:34: \"the horror\": no actor stands at column 9, row 9"},
    {"levels/level-01.txt", "end\n", "end\nat 5 10 | the horror = 20 10\n",
     "levels/level-01.txt:34: \"the horror\" names an actor as \"@COLUMN ROW\""},
    {"levels/level-01.txt", "legend r actor 29", "legend r actor 29 | dfgh = @5 10",
     "levels/level-01.txt:14: \"dfgh\" names one placed actor: give it in an \"at\" line"},
    {"levels/level-01.txt", "devour 2", "devour 0", "levels/level-01.txt:7: the devour number is at least 1"},
    {"levels/level-01.txt", "devour 2\n", "devour 1\n",
     "levels/level-01.txt:7: the devour number 1 leaves 1 of the 2 intruders placed standing: every one "
     "must go, or say why after \"| why:\""},
    {"levels/level-01.txt", "devour 2\n", "devour 1 | why:\n",
     "levels/level-01.txt:7: expected \"devour N\" or \"devour N | why: REASON\""},
    {"levels/level-01.txt", "devour 2\n", "devour 1 | the other one hides\n",
     "levels/level-01.txt:7: expected \"devour N\" or \"devour N | why: REASON\""},
    {"levels/level-01.txt", "scene 24", "scene 25", "levels/level-01.txt:6: the scene table has no scene 25"},
    {"behaviors.txt", "behavior 84 actor", "behavior 83 actor", "the behaviour id 83 is used twice"},
    {"sounds.txt", "voice noise 0 0 0 220 0.5", "voice hiss 0 0 0 220 0.5", "sounds.txt:7: expected \"voice"},
    {"sounds.txt", "voice noise 0 0 0 220 0.5", "voice noise 0 0 0 220 1.5",
     "sounds.txt:7: a volume runs from 0 to 1"},
    {"attributes.txt", "bool music = true", "bool music = yes", "attributes.txt:12: a bool is true or false"},
    {"attributes.txt", "number vorrim x = 0", "number vorrim x = none",
     "attributes.txt:44: the value \"none\" is not a number"},
    // The mark of an attribute that belongs to a level's run.
    {"attributes.txt", "bool maw = false | run", "bool maw = false | runs",
     "attributes.txt:41: expected \"TYPE NAME = VALUE\" or \"TYPE NAME = VALUE | run\", not \"| runs\""},
    {"attributes.txt", "bool maw = false | run", "bool maw = false | run | run",
     "attributes.txt:41: expected \"TYPE NAME = VALUE\" or \"TYPE NAME = VALUE | run\", not \"| run\""},
    {"attributes.txt", "list level status =", "list level status = | run",
     "attributes.txt:7: a list cannot belong to a run"},
    {"attributes.txt", "number x rock = 0 | run", "number x rock = inf | run",
     "attributes.txt:31: a number that belongs to a run starts finite"},
    {"behaviors.txt", "attr 0 number | devour number", "attr 0 nummer | devour number",
     "unknown attribute type \"nummer\""},
    // A level's form, its lint and its place among the scenes.
    {"levels/level-01.txt", "level 1\n", "level 72\n",
     "levels/level-01.txt:5: a level number runs from 1 to 71"},
    {"levels/level-01.txt", "scene 24\n", "", "levels/level-01.txt: the level has no \"scene\""},
    {"levels/level-01.txt", "end\n", "end\nmap\n", "levels/level-01.txt:34: the level has a second map"},
    {"levels/level-01.txt", "legend b actor 12", "legend a actor 12",
     "levels/level-01.txt:12: the map character 'a' has two legends"},
    {"levels/level-01.txt", "legend = tile ground-top", "legend = tile ground-top | x = 1",
     "levels/level-01.txt:9: a tile takes no values"},
    {"levels/level-01.txt", "devour 2\n", "devour 2\nat 5 10 | facing = right\n",
     "levels/level-01.txt:8: values for a placed actor come after the map"},
    {"levels/level-01.txt", "map\n...........................\n", "map\n",
     "levels/level-01.txt:32: the map has 14 rows where 15 are expected"},
    {"levels/level-01.txt", "###########################\nend\n", "###########################\n",
     "levels/level-01.txt:32: expected \"end\" after the 15 rows of the map"},
    {"levels/level-01.txt",
     "=======......=============.\n"
     "#######......##############\n"
     "###########################\n"
     "###########################\n",
     "...........................\n"
     "...........................\n"
     "...........................\n"
     "...........................\n",
     "levels/level-01.txt: the level has no ground to spawn in"},
    // In a grounded level, ground meeting ground only at a corner.
    {"levels/level-01.txt", "=============.\n#######......##############\n",
     "=============.\n#######......############.#\n",
     "levels/level-01.txt:29: the ground at columns 25 and 26 meets the row below only at a corner, which "
     "the Vorrim cannot pass: join the cells or part them by a clear gap"},
    {"levels/level-01.txt", "=============.\n#######......##############\n",
     "=============.\n#######.....#.#############\n",
     "levels/level-01.txt:29: the ground at columns 12 and 13 meets the row below only at a corner"},
    {"content.txt", "level-tiles 64 3\n", "",
     "levels/level-01.txt: \"level-tiles\" must come before the levels"},
    {"content.txt", "level levels/level-02.txt", "level levels/level-01.txt",
     "content.txt:83: the scene id 24 is used twice"},
    // Sprites and the pictures they are made of.
    {"sprites.txt", "vorrim,vorrim-maw | 200,200 | loop | circle 12",
     "vorrim,vorrim-maw | 200,200 | loop | circle 17", "sprites.txt:35: the circle does not fit the frame"},
    {"sprites.txt", "vorrim-rage,vorrim | 100,100", "vorrim-rage,puff-small | 100,100",
     "sprites.txt:12: the frames of an animation have one size"},
    {"sprites.txt", "sprite 11 Dust\nanim 0 | default | puff-small | 100 | loop\n", "sprite 11 Dust\n",
     "sprites.txt: the sprite Dust has no animation"},
    {"sprites.txt", "sprite 1 Vorrim\n", "", "sprites.txt:10: an animation belongs to the sprite above it"},
    {"sprites.txt", "| circle 12 sensor\n", "| circle 12 sensor | 4\n",
     "sprites.txt:35: expected the origin as \"X Y\""},
    {"art.txt", "art vorrim-rage 32 32", "art vorrim 32 32", "art.txt:77: the picture vorrim is drawn twice"},
    // A glow: round, of a colour, its rim within its radius.
    {"art.txt", "art light 96 96 glow x 24", "art light 96 80 glow x 24",
     "art.txt:2275: a glow is round: its width and height are one"},
    {"art.txt", "art light 96 96 glow x 24", "art light 96 96 glow x 49",
     "art.txt:2275: the soft rim runs from 1 pixel to the glow's radius"},
    {"art.txt", "art light 96 96 glow x 24", "art light 96 96 glow . 24",
     "art.txt:2275: the glow must be a palette character"},
    {"art.txt", "art light 96 96 glow x 24", "art light 96 96 glow x",
     "art.txt:2275: expected \"art NAME WIDTH HEIGHT\""},
    {"actors.txt", "actor 10 | Dust | group 7", "actor 10 | Dust | group 99",
     "actors.txt:12: no group has the id 99"},
    // Sound recipes.
    {"sounds.txt", "sound 103 sfx", "sound 101 sfx", "sounds.txt:11: the sound id 101 is used twice"},
    {"sounds.txt", "sound 101 sfx", "sound 14 sfx", "content.txt:51: the resource id 14 is used twice"},
    {"sounds.txt", "voice saw 900 1300 0 350 0.35", "voice saw 900 1300 0 10001 0.35",
     "sounds.txt:12: a voice lies within the first 10 seconds"},
    {"sounds.txt", "sound 101 sfx", "voice sine 1 1 0 10 0.1\nsound 101 sfx",
     "sounds.txt:6: a voice belongs to the sound above it"},
    {"sounds.txt", "sound 101 sfx", "sound 300 sfx once 1 Silence\nsound 101 sfx",
     "sounds.txt: the sound Silence has no voice"},
    // The rules' numbers, and the reaches the level check needs of them.
    {"rules.txt", "reach devour 33 33", "reach devour 33 -1", "rules.txt:17: the reach down is below 0"},
    {"rules.txt", "reach devour-soldier 30 30", "reach devour 30 30",
     "rules.txt:18: \"devour\" is given twice"},
    {"rules.txt", "reach death-spot across 120", "reach death_spot across 120",
     "rules.txt:42: \"death_spot\" is no name: a word, \"-\" joining words"},
    {"rules.txt", "reach patrol-boulder across 96", "reach patrol-boulder 96",
     "rules.txt:41: one distance needs its measure"},
    {"rules.txt", "reach tall-boulder 48 82 82", "reach tall-boulder 48 82 0",
     "rules.txt:27: the reach across and down is above 0, or left out"},
    {"rules.txt", "run-step 5\n", "", "rules.txt: no \"run-step\" line"},
    {"rules.txt", "run-step 5", "run-step 0", "rules.txt:61: the run step is above 0"},
    {"rules.txt", "reach wake-statue 64 64", "reach wake-statue across 64",
     "actors.txt:34: the reach \"wake-statue\" is one distance: an actor type's is across and down"},
    // The level check measures the depth where a soldier fires down as a depth, never as another
    // measure's number.
    {"rules.txt", "reach shoot-down down 16", "reach shoot-down across 16",
     "levels/level-01.txt:17: a grounded level needs the reach \"shoot-down\", a depth down, in "},
    // The reach an actor type names, which every intruder's type does.
    {"actors.txt", "| reach enter-boulder |", "| reach enter-bolder |",
     "actors.txt:22: no reach is named \"enter-bolder\" in "},
    {"actors.txt", "actor 125 | Soldier | group 5 | reach devour-soldier |",
     "actor 125 | Soldier | group 5 |",
     "actors.txt:78: an intruder's type needs the reach the Vorrim takes him within"},

    {"content.txt", "rules rules.txt\n", "",
     "actors.txt:14: the rules come before the actor types that name their reaches"},
    // Scenes described by hand, and the table of scenes.
    {"scenes/title.txt", "name title yo", "name title", "scenes/title.txt: scene 10 is named \"title yo\""},
    {"scenes/title.txt", "id 10", "id 9999", "scenes/title.txt: the scene table has no scene 9999"},
    {"scenes/title.txt", "color 11 10 16", "color 11 10 256",
     "scenes/title.txt:18: colour channels run from 0 to 255"},
    {"scenes/title.txt", "tile-layer 1 63", "tile-layer 0 63",
     "scenes/title.txt:21: the layer id 0 is used twice"},
    {"scenes/title.txt", "actor 186 120 348 1", "actor 186 120 348 5",
     "scenes/title.txt:27: no layer above has the id 5"},
    {"scenes/title.txt", "use Design_32_32_continue", "use SceneEvents_10",
     "scenes/title.txt:24: SceneEvents_10 is an event script, not a behaviour"},
    {"content.txt", "scene scenes/hub.txt", "scene scenes/title.txt",
     "content.txt:79: the scene id 10 is used twice"},
    {"behaviors.txt", "events 2010 scene SceneEvents_10 SceneEvents_10\n", "",
     "content.txt: the table of script classes has no SceneEvents_10"},
    {"content.txt", "game 864 480 1 10 ", "game 864 480 1 9999 ",
     "content.txt: the default scene 9999 is not among the scenes"},
};

// The first case of the table that breaks `file`.
const FaultCase& firstFaultOf(const std::string& file) {
    return *std::find_if(std::begin(FAULTS), std::end(FAULTS),
                         [&](const FaultCase& c) { return c.file == file; });
}

// Makes `c`'s fault in the copy of the sources at `sources`; the file's text before it.
std::string breakSource(const fs::path& sources, const FaultCase& c) {
    const std::string sound = readAll(sources / c.file);
    std::string text = sound;
    const size_t at = text.find(c.from);
    EXPECT_NE(at, std::string::npos) << c.from;
    if (at != std::string::npos) text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(sources / c.file, std::ios::binary | std::ios::trunc) << text;
    return sound;
}

// The scripts' header as the tool makes it from the sources at `sources`.
std::string headerFrom(const fs::path& sources, const fs::path& header) {
    content::makeActorTypes(sources, header);
    return readAll(header);
}

}  // namespace

// The scripts' header of actor types and bodies is read from the sprites and the actor types: a box
// or a radius changed in the art is the body the scripts' rules use, and names that would make one
// C++ name are refused.
TEST_F(Scratch, TheScriptsActorTypesFollowTheSprites) {
    const fs::path sources = dir / "src", header = dir / "ActorTypes.h";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    const auto made = [&] { return headerFrom(sources, header); };
    const std::string sound = made();
    for (const char* line :
         {"inline constexpr int SKIN = 16;\n", "inline constexpr int TALL_BOULDER = 35;\n",
          "inline constexpr int BOULDERS = 8;\n", "inline constexpr Body TRAP{2, 18, 28, 14, false};\n",
          "inline constexpr Body SKIN{4, 4, 24, 24, true};\n",
          "case types::SOLDIER: return bodies::SOLDIER;\n"})
        EXPECT_NE(sound.find(line), std::string::npos) << line;

    struct Change {
        const char* file;
        const char* from;
        const char* to;
        const char* line;  // what the header then says
    };
    const Change changes[] = {
        {"sprites.txt", "| box 2 18 28 14 sensor", "| box 4 16 24 16 sensor",
         "inline constexpr Body TRAP{4, 16, 24, 16, false};\n"},
        {"sprites.txt", "vorrim,vorrim-maw | 200,200 | loop | circle 12",
         "vorrim,vorrim-maw | 200,200 | loop | circle 9",
         "inline constexpr Body SKIN{7, 7, 18, 18, true};\n"},
        {"sprites.txt", "anim 0 | left | soldier-left | 100 | loop | box 3 0 10 32",
         "anim 0 | left | soldier-left | 100 | loop | box 4 2 8 30",
         "inline constexpr Body SOLDIER{4, 2, 8, 30, false};\n"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.line);
        const FaultCase edit{c.file, c.from, c.to, ""};
        const std::string before = breakSource(sources, edit);
        EXPECT_NE(made().find(c.line), std::string::npos);
        std::ofstream(sources / c.file, std::ios::binary | std::ios::trunc) << before;
    }
    EXPECT_EQ(made(), sound);

    breakSource(sources, {"actors.txt", "actor 91 | Gone Skin |", "actor 91 | Tall-Boulder |", ""});
    try {
        content::makeActorTypes(sources, dir / "refused.h");
        ADD_FAILURE() << "two types of one C++ name";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("two actor types are named TALL_BOULDER in C++"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(dir / "refused.h"));
}

// The header is made from the sources of its numbers alone, and names every file it read for the
// build: a level, a picture, the letters or a scene's map that breaks the assets leaves the scripts'
// header as it was. It gives the scripts the data's sounds, fonts, scenes, frames, the types of each
// group and the rules by name.
TEST_F(Scratch, TheScriptsHeaderReadsNoLevelAndNamesWhatItRead) {
    const fs::path sources = dir / "src", header = dir / "ActorTypes.h", depfile = dir / "ActorTypes.h.d";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    content::makeActorTypes(sources, header, depfile);
    const std::string sound = readAll(header);
    for (const char* line :
         {"inline constexpr int SCREAM = 103;\n", "inline constexpr int STONE = 191;\n",
          "inline constexpr int HUB = 53;\n", "inline constexpr int FIRST_SHOT_DOWN = 167;\n",
          "inline constexpr Frame TELEPORTER{32, 32};\n", "inline constexpr Reach DEVOUR{33, 33};\n",
          "inline constexpr Reach TALL_BOULDER{48, 82, 82};\n",
          "inline constexpr Extents LONG_BOULDER{33, 0};\n", "inline constexpr Across DEATH_SPOT{120};\n",
          "inline constexpr Straight SIGHT{200};\n", "inline constexpr Down SHOOT_DOWN{16};\n",
          "inline constexpr Reach RAGE_STATUE{64, 64};\n",
          "inline constexpr int INTRUDERS[] = {12, 125, 169, 184, 188};\n",
          "inline constexpr double RUN_STEP = 5;\n"})
        EXPECT_NE(sound.find(line), std::string::npos) << line;

    const std::string read = readAll(depfile);
    EXPECT_EQ(read.find(fs::absolute(header).lexically_normal().string() + ":"), 0u) << read;
    for (const char* input : {"content.txt", "palette.txt", "behaviors.txt", "sounds.txt", "rules.txt",
                              "sprites.txt", "art.txt", "actors.txt", "attributes.txt", "scenes/hub.txt"})
        EXPECT_NE(read.find(fs::absolute(sources / input).lexically_normal().string() + " "),
                  std::string::npos)
            << input << " in " << read;
    for (const char* unread :
         {"levels/", "tiles.txt", "ground.txt", "backdrop.txt", "hub-plates.txt", "font.txt"})
        EXPECT_EQ(read.find(unread), std::string::npos) << unread << " in " << read;

    for (const char* file :
         {"levels/level-01.txt", "tiles.txt", "font.txt", "hub-plates.txt", "scenes/title.txt"}) {
        SCOPED_TRACE(file);
        const FaultCase& fault = firstFaultOf(file);
        const std::string before = breakSource(sources, fault);
        EXPECT_THROW(content::buildAssets(sources, dir / "out"), content::Fault);
        fs::remove(header);
        content::makeActorTypes(sources, header);
        EXPECT_EQ(readAll(header), sound);
        std::ofstream(sources / fault.file, std::ios::binary | std::ios::trunc) << before;
    }
    // A background's picture, which no case of the table breaks.
    breakSource(sources, {"backdrop.txt", "\n", "\n?", ""});
    EXPECT_THROW(content::buildAssets(sources, dir / "out"), content::Fault);
    content::makeActorTypes(sources, header);
    EXPECT_EQ(readAll(header), sound);
}

// A reach of rules.txt is across and down, with the most of both together when a third number is
// given, or one distance whose line names its measure. A number alone, a measure of another name
// or a count of numbers the form does not take is a fault of its line.
TEST_F(Scratch, AReachLineIsAcrossAndDownOrOneDistanceInTheMeasureItNames) {
    // The line alone in a rules file: the measure and numbers read, or the fault after the folder.
    const auto read = [&](const char* line) -> std::string {
        std::ofstream(dir / "rules.txt", std::ios::binary | std::ios::trunc) << line << "\nrun-step 5\n";
        const auto number = [](double v) {
            std::ostringstream o;
            o << v;
            return o.str();
        };
        try {
            const content::RulesDef rules = content::readRules(dir, "rules.txt");
            if (rules.reaches.size() != 1) return "reaches: " + std::to_string(rules.reaches.size());
            const auto& r = rules.reaches.front().reach;
            if (const auto* box = std::get_if<content::Reach>(&r))
                return "box " + number(box->x) + " " + number(box->y) + " " + number(box->sum);
            if (const auto* across = std::get_if<content::Across>(&r))
                return "across " + number(across->across);
            if (const auto* straight = std::get_if<content::Straight>(&r))
                return "straight " + number(straight->straight);
            return "down " + number(std::get<content::Down>(r).down);
        } catch (const content::Fault& f) {
            const std::string fault = f.what();
            return fault.substr(fault.rfind('/') + 1);
        }
    };
    const std::pair<const char*, const char*> good[] = {
        {"reach a 33 33", "box 33 33 0"},   {"reach a 48 82 82", "box 48 82 82"},
        {"reach a across 96", "across 96"}, {"reach a straight 60.5", "straight 60.5"},
        {"reach a down 0", "down 0"},
    };
    const std::pair<const char*, const char*> bad[] = {
        {"reach a 96", "one distance needs its measure: \"reach NAME across|straight|down 96\""},
        {"reach a sideways 96", "unknown measure \"sideways\": across, straight or down"},
        {"reach a Down 16", "unknown measure \"Down\": across, straight or down"},
        {"reach a across", "expected \"reach NAME across PIXELS\""},
        {"reach a down 16 16", "expected \"reach NAME down PIXELS\""},
        {"reach a down -4", "the reach is below 0"},
        {"reach a straight far", "the reach \"far\" is not a number"},
        {"reach a 33 33 0", "the reach across and down is above 0, or left out"},
        {"reach a", "expected \"reach NAME ACROSS DOWN [SUM]\" or \"reach NAME MEASURE PIXELS\""},
    };
    for (const auto& [line, measure] : good) EXPECT_EQ(read(line), measure) << line;
    for (const auto& [line, fault] : bad) EXPECT_EQ(read(line), std::string("rules.txt:1: ") + fault) << line;
}

// The game attributes marked as a run's are the scripts' table of what a level's start sets, each
// with its value: a whole number as an int, a fraction as a double. An attribute added with the
// mark is in the table at the next build, with nothing else to change; one without it is not.
TEST_F(Scratch, TheScriptsHeaderListsTheAttributesOfARun) {
    const fs::path sources = dir / "src", header = dir / "ActorTypes.h";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    const auto made = [&] { return headerFrom(sources, header); };
    const std::string sound = made();
    for (const char* line : {"    {\"x rock\", 0},\n", "    {\"can move\", true},\n",
                             "    {\"kill\", false},\n", "    {\"deaths\", 0},\n"})
        EXPECT_NE(sound.find(line), std::string::npos) << line;
    for (const char* progress : {"\"level status\"", "\"levels complete\"", "\"crushed perm\"", "\"music\""})
        EXPECT_EQ(sound.find(progress), std::string::npos) << progress << " belongs to no run";

    breakSource(sources, {"attributes.txt", "bool maw = false | run\n",
                          "bool maw = false | run\nnumber dust = 2.5 | run\nnumber weight = 3000000000 | "
                          "run\ntext mood = calm | run\nnumber ash = 4\n",
                          ""});
    const std::string added = made();
    for (const char* line :
         {"    {\"dust\", 2.5},\n", "    {\"weight\", 3000000000.0},\n", "    {\"mood\", \"calm\"},\n"})
        EXPECT_NE(added.find(line), std::string::npos) << line;
    EXPECT_EQ(added.find("\"ash\""), std::string::npos);
    EXPECT_NE(added.find("std::array<RunAttribute, 34> RUN"), std::string::npos);
}

// The rules' reaches are the scripts' and the level check's alike: a reach changed in rules.txt is
// the one the header gives the scripts and the one the check holds a level to. A tall or long
// boulder is entered, and left through its ends, within one reach: a diamond inside a box.
TEST_F(Scratch, ARuleChangedInTheDataIsTheScriptsAndTheLevelChecks) {
    const fs::path sources = dir / "src", header = dir / "ActorTypes.h";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    const content::RulesDef rules = content::readRules(sources, "rules.txt");
    struct Offset {
        double dx, dy;
        bool tall;  // the tall boulder's reach holds it; the long one's holds it turned
    };
    const Offset offsets[] = {{40, 50, false}, {10, 70, true}, {47, 34, true},  {48, 0, false},
                              {0, 81, true},   {0, 82, false}, {-47, -34, true}};
    const content::Reach tall = std::get<content::Reach>(rules.reachNamed("tall-boulder")->reach),
                         wide = std::get<content::Reach>(rules.reachNamed("long-boulder")->reach);
    for (const Offset& o : offsets) {
        SCOPED_TRACE(std::to_string(o.dx) + ", " + std::to_string(o.dy));
        EXPECT_EQ(tall.within(o.dx, o.dy), o.tall);
        EXPECT_EQ(wide.within(o.dy, o.dx), o.tall);
    }
    // The tall boulder held by the long one: every bound grows by its extents.
    EXPECT_TRUE(tall.within(40, 50, {33, 0}));

    // A man standing on the ground, his centre 22 pixels above the nearest place of the Vorrim's
    // centre in it: an archaeologist within the devour reach of 33, not of 20; a soldier within his
    // reach of 30 but below where he fires down instead, 16 pixels, and in reach once that is 24.
    struct Change {
        const char* man;  // his legend
        const char* from;
        const char* to;    // in rules.txt
        bool builtBefore;  // with the rules as they are
        const char* line;  // what the header says after the change
    };
    const Change changes[] = {
        {"actor 12 | facing = left | walking? = false | run speed = 15", "reach devour 33 33",
         "reach devour 20 20", true, "inline constexpr Reach DEVOUR{20, 20};\n"},
        {"actor 125 | facing = left | walking? = false | run speed = 12", "reach shoot-down down 16",
         "reach shoot-down down 24", false, "inline constexpr Down SHOOT_DOWN{24};\n"},
    };
    std::string map;
    for (int row = 0; row < 15; ++row)
        map += row == 10  ? "..........a................\n"
               : row > 10 ? "###########################\n"
                          : "...........................\n";
    for (const Change& c : changes) {
        SCOPED_TRACE(c.to);
        const FaultCase rule{"rules.txt", c.from, c.to, ""};
        std::ofstream(sources / "levels/level-01.txt", std::ios::binary | std::ios::trunc)
            << "level 1\nscene 24\ndevour 1\ngrounded\nlegend # tile ground\nlegend a " << c.man << "\nmap\n"
            << map << "end\n";
        auto built = [&] {
            fs::remove_all(dir / "out");
            try {
                content::buildAssets(sources, dir / "out");
                return std::string();
            } catch (const content::Fault& f) {
                return std::string(f.what());
            }
        };
        const char* unreached = "levels/level-01.txt:7: no ground cell comes within the Vorrim's reach";
        const std::string before = built();
        EXPECT_EQ(before.find(unreached) != std::string::npos, !c.builtBefore) << before;
        const std::string sound = breakSource(sources, rule);
        const std::string after = built();
        EXPECT_EQ(after.find(unreached) != std::string::npos, c.builtBefore) << after;
        content::makeActorTypes(sources, header);
        EXPECT_NE(readAll(header).find(c.line), std::string::npos);
        std::ofstream(sources / "rules.txt", std::ios::binary | std::ios::trunc) << sound;
    }
}

// Every case of the table through the tool's library, one after another in one copy of the
// sources: the fault raised names the file and line, and nothing is written. The table is played in
// parts, each in a copy of its own, which a parallel run plays side by side: the whole table in one
// test is among the longest of the sanitized build.
constexpr size_t FAULT_PARTS = 4;
class FaultTable : public Scratch, public ::testing::WithParamInterface<size_t> {};

TEST_P(FaultTable, EveryFaultIsNamedWithItsLineAndNothingIsWritten) {
    const fs::path sources = dir / "src", out = dir / "out";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    const size_t count = std::size(FAULTS);
    for (size_t k = count * GetParam() / FAULT_PARTS; k < count * (GetParam() + 1) / FAULT_PARTS; ++k) {
        const FaultCase& c = FAULTS[k];
        SCOPED_TRACE(std::string(c.file) + ": " + c.expected);
        const std::string sound = breakSource(sources, c);
        std::string fault;
        try {
            content::buildAssets(sources, out);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        EXPECT_NE(fault.find(c.expected), std::string::npos) << (fault.empty() ? "no fault" : fault);
        EXPECT_FALSE(fs::exists(out));
        fs::remove_all(out);
        std::ofstream(sources / c.file, std::ios::binary | std::ios::trunc) << sound;
    }
}
INSTANTIATE_TEST_SUITE_P(Parts, FaultTable, ::testing::Range<size_t>(0, FAULT_PARTS));

// A level may leave intruders standing only when its devour line says why: the same level that the
// table refuses with "devour 1" is built. Never beside a trap setter, who is taken only as the
// last one alive: with a third man, a setter, it is refused whatever it says.
TEST_F(Scratch, ALevelLeavesIntrudersStandingOnlyWithItsReason) {
    const fs::path sources = dir / "src", out = dir / "out";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    breakSource(sources,
                {"levels/level-01.txt", "devour 2\n", "devour 1 | why: the other is out of reach\n", ""});
    EXPECT_NO_THROW(content::buildAssets(sources, out));
    EXPECT_TRUE(fs::exists(out / "data/game.xml"));

    fs::remove_all(out);
    breakSource(sources, {"levels/level-01.txt", "legend r actor 29", "legend r actor 169", ""});
    breakSource(sources,
                {"levels/level-01.txt", ".....a..............b......", ".....a.......r......b......", ""});
    std::string fault;
    try {
        content::buildAssets(sources, out);
    } catch (const content::Fault& f) {
        fault = f.what();
    }
    EXPECT_NE(fault.find("levels/level-01.txt:7: the devour number 1 leaves 2 of the 3 intruders placed "
                         "standing beside a trap setter, who is taken only as the last: every one must go"),
              std::string::npos)
        << fault;
    EXPECT_FALSE(fs::exists(out));
}

// The program stops at a fault with status 1, its line on stderr after the tool's name, and nothing
// written: a fault of a source read first and one of a level's lint.
TEST_F(Scratch, TheProgramStopsAtAFaultWithItsLineAndWritesNothing) {
    for (const FaultCase* c : {&firstFaultOf("tiles.txt"), &firstFaultOf("levels/level-01.txt")}) {
        SCOPED_TRACE(c->expected);
        const fs::path sources = dir / c->file / "src", out = dir / c->file / "out";
        fs::create_directories(sources);
        fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
        breakSource(sources, *c);
        const RunResult r = runPipeline(sources, out, dir);
        EXPECT_EQ(r.status, 1);
        const size_t at = r.errors.find(c->expected);
        ASSERT_NE(at, std::string::npos) << r.errors;
        const size_t lineEnd = r.errors.rfind('\n', at);
        const size_t line = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        EXPECT_TRUE(r.errors.substr(line).starts_with("build_content: ")) << r.errors;
        EXPECT_FALSE(fs::exists(out));
    }
}

// A grounded level, where the Vorrim keeps to the ground, as level 1: refused when no ground cell
// comes within the Vorrim's reach of anything it could use; built, with a warning naming his row,
// when an intruder is out of the ground's reach; built quietly when every intruder is in reach, and
// when the one out of it is a soldier on his floor (the ground never takes him from below) and
// there is a boulder to take him.
TEST_F(Scratch, AGroundedLevelGivesTheVorrimSomethingToReachFromTheGround) {
    const std::string head =
        "level 1\nscene 24\ndevour 1 | why: the test's own men\ngrounded\nlegend # tile ground\n"
        "legend a actor 12 | facing = left | walking? = false | run speed = 15\nlegend r actor 29\n"
        "legend s actor 125 | facing = left | walking? = false | run speed = 12\nmap\n";
    const std::string open = "...........................\n", ground = "###########################\n";
    auto rows = [](int n, const std::string& row) {
        std::string s;
        for (int i = 0; i < n; ++i) s += row;
        return s;
    };
    struct Case {
        const char* name;
        std::string map;  // the 15 rows
        int status;
        const char* said;  // in what the tool writes to stderr; empty: it says nothing
    };
    const Case cases[] = {
        {"NothingWithinReach",
         rows(10, open) + "..........a................\n" + rows(2, open) + rows(2, ground), 1,
         "level-01.txt:9: no ground cell comes within the Vorrim's reach of an intruder, a boulder or a "
         "statue"},
        {"AnIntruderOnABoulderPillar",
         rows(7, open) +
             "....a......................\n....r......................\n....r......................\n" +
             rows(5, ground),
         0,
         "level-01.txt:17: warning: no ground cell comes within the Vorrim's reach of the Archaeologist at "
         "column 4: a boulder, a fall or a teleporter must deal with him"},
        {"EveryIntruderInReach", rows(10, open) + "..........a................\n" + rows(4, ground), 0, ""},
        {"ASoldierOnHisFloorAndNoBoulder", rows(10, open) + "..........a.....s..........\n" + rows(4, ground),
         0,
         "level-01.txt:20: warning: no ground cell comes within the Vorrim's reach of the Soldier at column "
         "16"},
        {"ASoldierOnHisFloorAndABoulder", rows(10, open) + "...r......a.....s..........\n" + rows(4, ground),
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sources = dir / c.name / "src";
        fs::create_directories(dir / c.name);
        fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
        std::ofstream(sources / "levels/level-01.txt", std::ios::binary | std::ios::trunc)
            << head << c.map << "end\n";
        const RunResult r = runPipeline(sources, dir / c.name / "out", dir);
        EXPECT_EQ(r.status, c.status) << r.errors;
        // One line about this level, or none: the game's own levels may warn of their intruders.
        if (*c.said) {
            EXPECT_EQ(r.errors.find(c.said), r.errors.find("level-01.txt")) << r.errors;
        }
        std::istringstream said(r.errors);
        int lines = 0;
        for (std::string line; std::getline(said, line);)
            lines += line.find("level-01.txt") != std::string::npos;
        EXPECT_EQ(lines, *c.said ? 1 : 0) << r.errors;
    }
}

// How far a point lies beyond a reach is how far the reach must grow on every side to hold it:
// grown by that, it still does not (each bound is strict); by any more, it does. Below 0 the
// point is within. A box, a box grown by a boulder's extents and a diamond in a box.
TEST(ContentReach, APointsMarginIsWhatTheReachMustGrowByToHoldIt) {
    struct Case {
        content::Reach reach;
        content::Extents plus;
        double dx, dy, margin;
    };
    const Case cases[] = {
        {{30, 30}, {33, 0}, 98, 2, 35},    // across decides
        {{30, 30}, {33, 0}, -98, -2, 35},  // either side
        {{30, 30}, {33, 0}, 0, 40, 10},    // down decides
        {{30, 30}, {33, 0}, 30, 2, -28},   // within
        {{30, 30}, {}, 30, 30, 0},         // on the bound: outside
        {{48, 82, 82}, {}, 40, 50, 4},     // the diamond decides, growing by twice as much
        {{48, 82, 82}, {0, 33}, 40, 50, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const double m = c.reach.margin(c.dx, c.dy, c.plus);
        EXPECT_EQ(m, c.margin);
        EXPECT_EQ(c.reach.within(c.dx, c.dy, c.plus), m < 0);
        EXPECT_FALSE(c.reach.within(c.dx, c.dy, {c.plus.x + m, c.plus.y + m}));
        EXPECT_TRUE(c.reach.within(c.dx, c.dy, {c.plus.x + m + 0.5, c.plus.y + m + 0.5}));
    }
}

// A level's hang line, level 46's: the long boulder held hanging left off the shelf's rim, by its
// body's last pixel, a cell or more beyond its reach of the walker across the crack. The check
// measures it from the rules, the sprites and the map, so that a change to his beat, the rim or a
// reach or extent that eats the cell refuses the line, with the pixels left; so does a line that
// does not say what it claims of a boulder, a ground rim and a placed man.
TEST_F(Scratch, AHangLineHoldsABoulderAtRestACellBeyondItsReachOfTheMan) {
    const fs::path sources = dir / "src";
    fs::copy(CONTENT_SOURCES, sources, fs::copy_options::recursive);
    const std::string folder = sources.lexically_normal().string() + "/";
    const char* level = "levels/level-46.txt";
    const char* hang = "hang 43 left off 15 12 | clear of 8 11";
    const std::string at = std::string(level) + ":66: ";
    const std::string form = at + "expected \"hang TYPE left|right off COLUMN ROW | clear of COLUMN ROW\"";
    // The fault of a boulder that leaves fewer than a cell: where it hangs, the pixels it leaves and
    // where the soldier is nearest it.
    auto spare = [&](const char* hung, const char* pixels, const char* soldier) {
        return at + "the Long Boulder hung " + hung + " has " + pixels +
               " to spare beyond its reach of the Soldier at column " + soldier +
               ": keep a cell (32) or more";
    };
    const char* atTheShelf = "left off column 15, row 12";
    struct Case {
        const char* name;
        std::vector<FaultCase> edits;
        std::string fault;  // empty: the level is read
    };
    const Case cases[] = {
        // He turns 98 pixels from its centre, 35 beyond the 63 that takes him.
        {"AsShipped", {}, ""},
        {"HisBeatACellLonger",
         {{level, "Distance Right = 80", "Distance Right = 112", ""}},
         spare(atTheShelf, "3 pixels", "8, his centre at x 384 on his beat")},
        {"TheRimACellNearer",
         {{level, "===========....=====.......\n###########....#####",
           "===========...======.......\n###########...######", ""},
          {level, hang, "hang 43 left off 14 12 | clear of 8 11", ""}},
         spare("left off column 14, row 12", "3 pixels", "8, his centre at x 352 on his beat")},
        // Exactly a cell is enough.
        {"HisReachGrownToLeaveACell",
         {{"rules.txt", "reach devour-soldier 30 30", "reach devour-soldier 33 30", ""}},
         ""},
        {"HisReachGrownPastIt",
         {{"rules.txt", "reach devour-soldier 30 30", "reach devour-soldier 34 30", ""}},
         spare(atTheShelf, "31 pixels", "8, his centre at x 352 on his beat")},
        {"ItsExtentsGrown",
         {{"rules.txt", "extents long-boulder 33 0", "extents long-boulder 38 0", ""}},
         spare(atTheShelf, "30 pixels", "8, his centre at x 352 on his beat")},
        // A beat that takes him under it: measured where he comes nearest, not at its ends.
        {"HisBeatUnderIt",
         {{level, "Distance Right = 80", "Distance Right = 200", ""}},
         spare(atTheShelf, "no pixel", "8, his centre at x 450 on his beat")},
        // The same beat, but he does not walk it: he stands far from the rim.
        {"HeStandsFarFromIt",
         {{level, "walking? = true", "walking? = false", ""},
          {level, "Distance Right = 80", "Distance Right = 200", ""}},
         ""},
        {"HungRightOffHisOwnRim",
         {{level, hang, "hang 43 right off 10 12 | clear of 8 11", ""}},
         spare("right off column 10, row 12", "no pixel", "8, his centre at x 352 on his beat")},
        {"BesideAStandingSoldier",
         {{level, hang, "hang 43 left off 21 8 | clear of 21 7", ""}},
         spare("left off column 21, row 8", "no pixel", "21 where he stands")},
        // What the line must say.
        {"NoSide", {{level, hang, "hang 43 down off 15 12 | clear of 8 11", ""}}, form},
        {"NoMan", {{level, hang, "hang 43 left off 15 12", ""}}, form},
        {"NoClear", {{level, hang, "hang 43 left off 15 12 | 8 11", ""}}, form},
        {"ARowNotANumber",
         {{level, hang, "hang 43 left off 15 twelve | clear of 8 11", ""}},
         at + "the row \"twelve\" is not a whole number"},
        {"BeforeTheMap",
         {{level, "\nmap\n", "\nhang 43 left off 15 12 | clear of 8 11\nmap\n", ""}},
         std::string(level) + ":47: a boulder hangs off the map's ground: its line comes after the map"},
        {"NoTypeOfTheId",
         {{level, hang, "hang 44 left off 15 12 | clear of 8 11", ""}},
         at + "no actor type has the id 44"},
        {"NotABoulder",
         {{level, hang, "hang 125 left off 15 12 | clear of 8 11", ""}},
         at + "the Soldier is not of the \"Boulders\" group: only a boulder is held hanging"},
        {"NoManAtTheCell",
         {{level, hang, "hang 43 left off 15 12 | clear of 9 11", ""}},
         at + "no actor stands at column 9, row 11"},
        {"AManWithNoReach",
         {{level, hang, "hang 43 left off 15 12 | clear of 0 0", ""}},
         at + "the Sight at column 0 has no reach: no boulder takes him"},
        {"TheRimOpen",
         {{level, hang, "hang 43 left off 14 12 | clear of 8 11", ""}},
         at + "column 14, row 12 is no ground for a boulder to hang off"},
        {"GroundBeyondTheRim",
         {{level, hang, "hang 43 right off 15 12 | clear of 8 11", ""}},
         at + "the cell right of column 15, row 12 is not open: a boulder hangs there over nothing"},
        {"TheScreensEdgeBeyondTheRim",
         {{level, hang, "hang 43 left off 0 14 | clear of 8 11", ""}},
         at + "the cell left of column 0, row 14 is not open: a boulder hangs there over nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> sound;
        for (const FaultCase& e : c.edits) sound.try_emplace(e.file, breakSource(sources, e));
        std::string fault;
        try {
            content::readContent(sources);
        } catch (const content::Fault& f) {
            fault = f.what();
        }
        // The faults name a file by its path below the sources.
        if (fault.starts_with(folder)) fault.erase(0, folder.size());
        EXPECT_EQ(fault, c.fault);
        for (const auto& [file, text] : sound)
            std::ofstream(sources / file, std::ios::binary | std::ios::trunc) << text;
    }
}
