/*
 * Feeds the start-up load broken data files and checks both the exception and the log. Each case
 * overrides a single file through setFile() and leaves the rest of the fixture set intact, so the
 * expected error can only come from that file. The override has to be in place before Data::get()
 * or load(), because the files are read during those calls. Structural faults such as a missing
 * attribute or bad XML end the load with an exception, while a value of the wrong type lets it
 * finish with a substitute value and a log line.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include "DataFixture.h"
#include "models/Sprite.h"

using namespace zentrel;

namespace {

// The actor attributes that the cases below share, so that the load gets as far as the one left
// out. eventsnippetid is not in the list because one case supplies it and another needs it
// missing. The leading space lets the text follow straight after name="A".
const std::string kActorAttrs =
    R"( fixedrot="false" bodytype="0" ldamp="0" adamp="0" fric="0" rest="0" mass="1" inertia="1" ignoreg="false")"
    R"( continuous="false" sprite="1" gid="3" physicsMode="0" ascale="false" pausable="false")";
// A full set of animation attributes apart from id, which the caller writes, so that the error
// comes from the poly inside the animation.
const std::string kAnimAttrs =
    R"( name="a" width="16" height="16" originx="0" originy="0" numframes="1" across="1" down="1" loop="false" sync="false" durations="0")";

}  // namespace

// A required attribute or element that is missing stops the load with the exact text, and the
// log names the file and the element.
TEST_F(DataFixture, MissingRequiredValuesStopTheLoadWithTheExactText) {
    struct Case {
        std::string file;
        std::string text;
        std::string error;
    };
    const std::string R = "assets/data/resources.xml", B = "assets/data/behaviors.xml",
                      G = "assets/data/game.xml";
    const std::string game = fixtureText(G);
    // The first missing value ends the load: a sprite with neither width nor height is reported
    // for width alone. The game cases edit the complete fixture text, so everything but the edited
    // spot stays valid. Both cgroups tags are renamed together, which keeps the document well
    // formed and makes the missing element the error, not the parsing.
    const std::vector<Case> cases = {
        {R, R"(<resources><sprite id="2" name="S" height="3"/></resources>)",
         "sprite is missing attribute width"},
        {R, R"(<resources><sprite id="2" name="S"/></resources>)", "sprite is missing attribute width"},
        {R,
         R"(<resources><sound id="1" name="s" stream="false" loop="false" pan="0" volume="1"/></resources>)",
         "sound is missing attribute type"},
        {R, R"(<resources><font name="x"/></resources>)", "font is missing attribute id"},
        {R, R"(<resources><font id="3"/></resources>)", "font is missing attribute name"},
        {R, "<resources><actor id=\"5\" name=\"A\"" + kActorAttrs + " eventsnippetid=\"\"/></resources>",
         "actor is missing element snippets"},
        {R, "<resources><actor id=\"5\" name=\"A\"" + kActorAttrs + "><snippets/></actor></resources>",
         "actor is missing attribute eventsnippetid"},
        {R,
         "<resources><actor id=\"5\" name=\"A\"" + kActorAttrs +
             "><snippets><s enabled=\"true\"/></snippets></actor></resources>",
         "s is missing attribute id"},
        {R,
         "<resources><sprite id=\"2\" name=\"S\" width=\"1\" height=\"1\"><a id=\"0\"" + kAnimAttrs +
             R"(><poly id="0" gid="0" sensor="false" data="0"/></a></sprite></resources>)",
         "poly is missing attribute density"},
        {R, R"(<resources><tileset id="1" name="T" across="1" down="1" tw="8"/></resources>)",
         "tileset is missing attribute th"},
        {R,
         R"(<resources><background id="1" name="B" dx="0" dy="0" xpf="1" ypf="1" numframes="2" repeats="false"/></resources>)",
         "background is missing attribute durations"},
        {B,
         R"(<behaviors><b id="1" name="B" type="actor"><number id="0" name="n" fullname="N"/></b></behaviors>)",
         "number is missing attribute hidden"},
        {B, R"(<behaviors><b id="1" name="B"/></behaviors>)", "b is missing attribute type"},
        {B, R"(<behaviors><b name="B" type="scene"/></behaviors>)", "b is missing attribute id"},
        {G, replaced(game, R"( scale="1")", ""), "game is missing attribute scale"},
        {G, replaced(replaced(game, "<cgroups>", "<pairs>"), "</cgroups>", "</pairs>"),
         "game is missing element cgroups"},
        {G, replaced(game, R"( start="false")", ""), "atlas is missing attribute start"},
        {G, replaced(game, R"(<group id="5" name="Pickups"/>)", R"(<group id="5"/>)"),
         "group is missing attribute name"},
        {G, replaced(game, R"(<entry key="1" value="30"/>)", R"(<entry key="1"/>)"),
         "entry is missing attribute value"},
    };
    // Data and the overrides outlive a pass of the loop. Without the reset the load would return
    // the existing object, and without clearing the overrides an earlier case's broken file could
    // fail first.
    for (const Case& c : cases) {
        Data::reset();
        lib->overrides.clear();
        setFile(c.file, c.text);
        log.clear();
        try {
            load();
            // Reached only when the load succeeds. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.error;
        } catch (const XmlError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            // The line number is left out because the element sits on a different line from case
            // to case.
            EXPECT_TRUE(log.contains(c.file + " line ")) << c.error;
            EXPECT_TRUE(log.contains(c.error)) << c.error;
        }
    }
}

TEST_F(DataFixture, SceneListWithoutNameStopsLoadScenes) {
    setFile("assets/data/scenes.xml", R"(<scenes><scene id="1" name="a"/><scene id="2"/></scenes>)");
    // Called outside the try block: the scene list is well formed, so the first load must pass.
    // The missing name only comes to light when loadScenes() reads the elements.
    Data::get();
    try {
        GameModel::get().loadScenes();
        ADD_FAILURE();
    } catch (const XmlError& e) {
        EXPECT_STREQ(e.what(), "scene is missing attribute name");
    }
}

TEST_F(DataFixture, EmptyGameFileStopsStartUpBeforeAnythingLoads) {
    setFile("assets/data/game.xml", "");
    try {
        Data::get();
        ADD_FAILURE();
    } catch (const XmlError& e) {
        EXPECT_STREQ(
            e.what(),
            "Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file).");
    }
    // A failed start leaves no instance behind, so the next Data::get() below begins a fresh load
    // instead of returning a half-built object.
    EXPECT_EQ(Data::instance(), nullptr);
    EXPECT_EQ(lib->reads["assets/data/resources.xml"], 0);
    // Any content passes construction; a blank text then fails as a document.
    setFile("assets/data/game.xml", " ");
    EXPECT_THROW(Data::get(), DataError);
    EXPECT_TRUE(log.contains("assets/data/game.xml line 1: not a valid XML document"));
}

TEST_F(DataFixture, MissingMalformedAndTruncatedFilesAreReportedByName) {
    struct Case {
        std::string file;
        // nullopt stands for a file that is absent, which differs from a file with empty text.
        std::optional<std::string> text;
        std::string logged;
    };
    const std::string full = fixtureText("assets/data/resources.xml");
    // Half of the resource file leaves its root element open; the line reported depends on where
    // the cut falls, so only the text before the number is compared. The case with a null byte
    // passes its length, 8 + 1 + 9 = 18, because a plain C string would end at that byte.
    const std::vector<Case> cases = {
        {"assets/data/resources.xml", std::nullopt,
         "assets/data/resources.xml: the data file cannot be read"},
        {"assets/data/behaviors.xml", "<behaviors><b id=\"1\"",
         "assets/data/behaviors.xml line 1: not a valid XML document"},
        {"assets/data/resources.xml", full.substr(0, full.size() / 2), "assets/data/resources.xml line "},
        {"assets/data/scenes.xml", "<scenes><scene id=\"1\" name=\"a\"></scenes>",
         "assets/data/scenes.xml line 1: not a valid XML document"},
        {"assets/data/game.xml", "just text", "assets/data/game.xml line 1: not a valid XML document"},
        {"assets/data/scenes.xml", std::string("<scenes>\0</scenes>", 18),
         "assets/data/scenes.xml line 1: not a valid XML document"},
    };
    for (const Case& c : cases) {
        Data::reset();
        lib->overrides.clear();
        setFile(c.file, c.text);
        log.clear();
        try {
            // loadScenes() is not needed here: a malformed scene list already fails in the
            // start-up load, which parses it.
            Data::get();
            ADD_FAILURE() << c.logged;
        } catch (const DataError& e) {
            // The exception only has to name the file; the full wording is checked in the log.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

// A value of the wrong type reads with the number rules (0 or NaN) and is logged with its place.
TEST_F(DataFixture, WrongTypedAttributesReadAsZeroOrNaNAndAreLogged) {
    setFile(
        "assets/data/resources.xml",
        "<resources>\n<sprite id=\"abc\" name=\"S\" width=\"wide\" height=\"3px\">\n"
        R"(<a id="0" name="a" width="16" height="16" originx="left" originy="0" numframes="1" across="1" down="1" loop="yes" sync="false" durations="x,25"/>)"
        "</sprite></resources>");
    Data& d = load();
    // The id "abc" reads as 0, so the sprite is filed under key 0.
    auto* s = dynamic_cast<Sprite*>(d.findResource(0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 0);
    // Leading digits count, so "3px" gives 3, while "wide" has none and gives 0.
    EXPECT_EQ(s->height, 3);
    Animation& a = **s->animations.find(0);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(a.originX));
    EXPECT_FALSE(a.looping);
    // "x" reads as 0 and 25 is floored to tens, giving 20.
    EXPECT_EQ(a.durations, (std::vector<int>{0, 20}));
    EXPECT_TRUE(log.contains(
        "assets/data/resources.xml line 2: sprite attribute width is not a number: \"wide\", read as 0"));
    EXPECT_TRUE(log.contains("assets/data/resources.xml line 2: sprite attribute id is not a number"));
    EXPECT_TRUE(log.contains(
        "assets/data/resources.xml line 3: a attribute originx is not a number: \"left\", read as NaN"));
    EXPECT_TRUE(log.contains(
        "assets/data/resources.xml line 3: a attribute loop is not a boolean: \"yes\", read as false"));
    EXPECT_FALSE(log.contains("attribute sync"));  // "false" is a boolean
}
