/*
 * Draws the intro afresh on each frame from the click count that StoryPage keeps. Story lines
 * build up through counts 0 to 3, give way to the controls at 4, and from 7 on the page asks for
 * the hub.
 */
#include "scripts/story/SceneEvents_99.h"

namespace scripts {

namespace {

struct Line {
    const char* text;
    double x, y;
};

// How to play, in two groups of three lines; the first group shows from the fourth click on, the
// second from the fifth.
constexpr Line CONTROLS[] = {
    {"Click to spawn in the ground and to enter and exit boulders.", 100, 30},
    {"The Vorrim will follow your mouse.", 100, 80},
    {"Hold the left mouse button down to stop moving.", 100, 130},
};
constexpr Line KEYS[] = {
    {"Press the esc key to bring up the menu.", 100, 180},
    {"Press the 'R' key to restart a level.", 100, 230},
    {"If you get stuck, you can skip a level by pressing '6'. Use sparingly.", 100, 280},
};

}  // namespace

void SceneEvents_99::draw(zentrel::G& g) {
    g.setFont(getFont(TEXT_FONT));
    g.drawString(PROMPT, PROMPT_X, PROMPT_Y);
    const double stage = _stage;
    // Each threshold adds to what is already shown: at count 2 the three story strings and the
    // first capital line are drawn. At 4 the whole block goes, since the controls use the same
    // area.
    if (stage < 4) {
        if (stage > -1) g.drawString(std::string(texts::INTRO_STORY_1), 30, 64);
        if (stage > 0) {
            g.drawString(std::string(texts::INTRO_STORY_2), 30, 84);
            g.drawString(std::string(texts::INTRO_STORY_3), 30, 104);
        }
        if (stage > 1) g.drawString("YOU ARE THAT MONSTER.", 200, 234);
        if (stage > 2) g.drawString("DESTROY THE INTRUDERS!", 200, 304);
    }
    if (stage > 3)
        for (const Line& line : CONTROLS) g.drawString(line.text, line.x, line.y);
    if (stage > 4)
        for (const Line& line : KEYS) g.drawString(line.text, line.x, line.y);
    if (stage > 5) g.drawString("Happy hunting.", 200, 360);
    // The text above is still drawn on the frames that ask to leave, so it stays visible during
    // the fade.
    if (stage > 6) story::leaveForHub();
}

}  // namespace scripts
