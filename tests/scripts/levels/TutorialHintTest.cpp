// The hints of the four tutorial levels: the line each draws, frame by frame, for the monster's
// progress ("player set", "vorrimgravity"), compared glyph for glyph with the text drawn in font
// 191 at the hint's place.

#include <optional>

#include "LevelFlowFixture.h"
#include "graphics/G.h"

namespace {

using gamerules::LevelFlowFixture;
using platform::Value;
using zentrel::Script;

// The place is passed to drawString as it stands, and leading spaces in the text are part of what
// is compared: RESTART and EXIT both start at x 30, yet RESTART's words begin eleven spaces
// further right.
struct Hint {
    const char* text;
    double x, y;
};
const Hint CLICK{"Click in the ground to spawn", 130, 25};
const Hint DEVOUR_HINT{"Move near the archaeologists to devour them", 70, 25};
const Hint RESTART{"           You can restart a level by pressing the 'R' key.", 30, 25};
const Hint EXIT{"The boulder will follow your mouse. Click in the ground to exit the boulder.", 30, 25};
const Hint REMAINING{"                    Devour the remaining archaeologist.", 30, 25};
const Hint POSSESS{"                   Click on the boulder to possess it.", 30, 25};
const Hint SPEED{"Boulders move faster the further away the mouse is.", 80, 440};
const Hint MENU{"Press the 'esc' key to open the pause menu.", 80, 410};

// "player set" and "vorrimgravity" for one frame.
struct State {
    // Kept as Value rather than int because the cases also feed floats, text and no value at all,
    // and the hints tell these apart.
    Value playerSet, gravity;
};

struct HintCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    int scene;
    // Played in order within one visit to the scene, so an earlier state can affect a later hint:
    // in level 2, gravity 1, 2, 1, 0 ends with REMAINING because the second frame was spent in the
    // boulder.
    std::vector<State> frames;  // the hint is checked after the last
    const Hint* expected;       // null: nothing drawn
};
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class Hints : public LevelFlowFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hints, OneLineAFrameFromTheMonstersProgress) {
    const HintCase& c = GetParam();
    enter(c.scene);
    std::vector<double> got, want;
    Script recorder;
    recorder.addWhenDrawingListener(nullptr, [&](zentrel::G& g, double, double, auto&) {
        // Copied before the expected line is drawn through the same G, so that line cannot get
        // into what the scene is judged by.
        got = g.drawData;
        // With no hint expected, want stays empty and the scene must have drawn nothing.
        want.clear();
        if (c.expected) {
            g.setFont(Script::getFont(191));
            g.drawString(c.expected->text, c.expected->x, c.expected->y);
            want = g.drawData;
        }
    });
    for (const State& s : c.frames) {
        setAttr("player set", s.playerSet);
        setAttr("vorrimgravity", s.gravity);
        // Glyphs of the frame before must not count; got is overwritten in each frame, so the
        // comparison sees the last one.
        engine->g->drawData.clear();
        frame();
    }
    if (c.expected) {
        // Two empty lists would compare equal, so this fails a case whose expected text drew
        // nothing or whose listener never ran.
        ASSERT_FALSE(want.empty());
    }
    EXPECT_EQ(got, want);
}

const Value NONE;
// Only a numeric zero counts as not yet spawned: 0 and 0.0 give CLICK in level 1, while "0" and
// NONE give DEVOUR_HINT. Gravity is as strict: the text "2" is not remembered as being in the
// boulder, so the next frame still shows POSSESS.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, Hints,
    ::testing::Values(HintCase{"Level1BeforeSpawning", 24, {{0, 0}}, &CLICK},
                      HintCase{"Level1Spawned", 24, {{1, 0}}, &DEVOUR_HINT},
                      HintCase{"Level1NoValue", 24, {{NONE, 0}}, &DEVOUR_HINT},
                      HintCase{"Level1TextZero", 24, {{"0", 0}}, &DEVOUR_HINT},
                      HintCase{"Level1FloatZero", 24, {{0.0, 0}}, &CLICK},
                      HintCase{"Level2BeforeSpawning", 22, {{0, 0}}, &RESTART},
                      HintCase{"Level2Spawned", 22, {{1, 1}}, &POSSESS},
                      HintCase{"Level2InTheBoulder", 22, {{1, 1}, {1, 2}}, &EXIT},
                      HintCase{"Level2OutOfTheBoulder", 22, {{1, 1}, {1, 2}, {1, 1}, {1, 0}}, &REMAINING},
                      HintCase{"Level2RestartHintEvenAfterTheBoulder", 22, {{1, 2}, {0, 1}}, &RESTART},
                      HintCase{"Level2TextZero", 22, {{"0", 1}}, &POSSESS},
                      HintCase{"Level2GravityAsText", 22, {{1, "2"}, {1, 1}}, &POSSESS},
                      HintCase{"Level3Always", 26, {{0, 0}}, &SPEED},
                      HintCase{"Level3Anything", 26, {{"x", NONE}}, &SPEED},
                      HintCase{"Level4BeforeSpawning", 2, {{0, 0}}, &MENU},
                      HintCase{"Level4Spawned", 2, {{1, 0}}, nullptr},
                      HintCase{"Level4NoValue", 2, {{NONE, 0}}, nullptr},
                      HintCase{"Level4TextZero", 2, {{"0", 0}}, nullptr}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(LevelFlowFixture, Level2RemembersTheBoulderUntilReloaded) {
    enter(22);
    setAttr("player set", 1);
    setAttr("vorrimgravity", 2);
    frame();
    // The flag behind the REMAINING hint, set by a single frame with gravity 2.
    EXPECT_EQ(Script::getValueForScene("SceneEvents_22", "_no"), Value(true));
    // Leaving the boulder must not clear the flag. Gravity 0 also means that the attributes set
    // here give no reason to set it again after the restart.
    setAttr("vorrimgravity", 0);
    frames(3);
    EXPECT_EQ(Script::getValueForScene("SceneEvents_22", "_no"), Value(true));
    // R stays down for three frames, which leaves time for the scene to be reloaded before the
    // flag is read.
    keyDown(KEY_R);
    frames(3);
    keyUp(KEY_R);
    EXPECT_EQ(Script::getValueForScene("SceneEvents_22", "_no"), Value(false)) << "a restart forgets it";
}

}  // namespace
