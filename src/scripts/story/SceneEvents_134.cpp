/*
 * Draws the title cards from a fixed table: on each frame the click count kept by StoryPage picks
 * the rows whose stage equals it. Past stage 8 no row matches, so this script draws no more text.
 */
#include "scripts/story/SceneEvents_134.h"

#include <iterator>

#include "scripts/ActorTypes.h"

namespace scripts {

namespace {

constexpr int SMALL = fonts::STONE, LARGE = fonts::LARGE;

struct Card {
    int stage;
    int font;
    const char* text;
    double x, y;
};

// The leading blanks place the words on the screen.
constexpr Card CARDS[] = {
    {0, SMALL, " A team of archaeologists are exploring ", 50, 164},
    {0, SMALL, "the ruins of an ancient underground city...", 50, 204},
    {1, SMALL, "            Unfortunately for them...", 50, 184},
    {2, SMALL, "...they've disturbed a slumbering monster...", 50, 184},
    {3, LARGE, " YOU ARE THAT MONSTER!", 30, 200},
    {4, LARGE, "ELIMINATE THE INTRUDERS!", 30, 200},
    {5, LARGE, "           POSSESS", 50, 200},
    {6, LARGE, "             SCARE", 50, 200},
    {7, LARGE, "             CRUSH", 50, 200},
    {8, LARGE, "           DEVOUR", 50, 200},
};

}  // namespace

void SceneEvents_134::draw(zentrel::G& g) {
    for (const Card& card : CARDS) {
        // The scan goes on after a match because a stage may own several rows: stage 0 draws two,
        // at y 164 and 204.
        if (_stage != card.stage) continue;
        g.setFont(getFont(card.font));
        g.drawString(card.text, card.x, card.y);
    }
}

}  // namespace scripts
