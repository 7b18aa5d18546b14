#include "scripts/menus/Design_115_115_mainmenuarea.h"

#include <string>

#include "graphics/G.h"
#include "scripts/ActorTypes.h"

namespace scripts {

namespace {

// The hub's pause menu in the order its actors are made, at their top-left corners.
constexpr MenuActor kAreaMenu[] = {{types::MENU_BACKDROP, 0, 0},     {types::RESUME, 100, 100},
                                   {types::FULLSCREEN, 100, 180},    {types::MENU_ELEMENT, 580, 320},
                                   {types::SAVE_AND_QUIT, 100, 140}, {types::MUSIC, 100, 230},
                                   {types::SOUND, 100, 270}};
constexpr int kAreaCloseOrder[] = {types::RESUME,     types::SAVE_AND_QUIT, types::MENU_BACKDROP,
                                   types::FULLSCREEN, types::MENU_ELEMENT,  types::MUSIC,
                                   types::SOUND};
constexpr int kAreaResumeOrder[] = {types::RESUME,       types::SAVE_AND_QUIT, types::FULLSCREEN,
                                    types::MENU_ELEMENT, types::MENU_BACKDROP, types::MUSIC,
                                    types::SOUND};

constexpr int kHintFont = fonts::AMETHYST;
constexpr int kTotalsFont = fonts::STONE;

// A total as text after its label; a missing one reads "null", the text of no value.
std::string total(const char* label, const char* key) {
    return std::string(label) + zentrel::Script::getGameAttribute(key).toString();
}

}  // namespace

void Design_115_115_mainmenuarea::init() {
    addWhenDrawingListener(nullptr, guarded([this](zentrel::G& g, double, double, auto&) {
                               if (_pausemenu) draw(g);
                           }));
    listenForMenu(kAreaMenu, kAreaCloseOrder);
}

void Design_115_115_mainmenuarea::draw(zentrel::G& g) {
    g.setFont(getFont(kHintFont));
    g.drawString("Press 'Shift' + '9' to clear progress", 100, 350);
    g.setFont(getFont(kTotalsFont));
    g.drawString("Archaeologists", 490, 43);
    // Labels of one width, so that the numbers line up.
    g.drawString(total("Devoured: ", "devoured perm"), 503, 73);
    g.drawString(total("Crushed:  ", "crushed perm"), 503, 103);
    g.drawString(total("Scared:   ", "scared perm"), 503, 133);
}

void Design_115_115_mainmenuarea::_customEvent_resume(const platform::ValueList&) {
    closeMenu(kAreaResumeOrder);
}

}  // namespace scripts
