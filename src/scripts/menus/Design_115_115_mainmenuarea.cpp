#include "scripts/menus/Design_115_115_mainmenuarea.h"

#include <string>

#include "graphics/G.h"

namespace scripts {

namespace {

// The hub's pause menu in the order its actors are made, at their top-left corners.
constexpr MenuActor kMenu[] = {{155, 0, 0},     {149, 100, 100}, {157, 100, 180}, {163, 580, 320},
                               {151, 100, 140}, {159, 100, 230}, {161, 100, 270}};
constexpr int kCloseOrder[] = {149, 151, 155, 157, 163, 159, 161};
constexpr int kResumeOrder[] = {149, 151, 157, 163, 155, 159, 161};

constexpr int kHintFont = 180;
constexpr int kTotalsFont = 191;

// A total as text after its label; a missing one reads "null", the text of no value.
std::string total(const char* label, const char* key) {
    return std::string(label) + zentrel::Script::getGameAttribute(key).toString();
}

}  // namespace

void Design_115_115_mainmenuarea::init() {
    addWhenDrawingListener(nullptr, guarded([this](zentrel::G& g, double, double, auto&) {
                               if (_pausemenu) draw(g);
                           }));
    listenForMenu(kMenu, kCloseOrder);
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
    closeMenu(kResumeOrder);
}

}  // namespace scripts
