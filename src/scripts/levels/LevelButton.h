#pragma once
// What the hub's two kinds of level button share: the number drawn on the button, the tint
// while the pointer is over it, and the click that opens its scene half a second later with a
// crossfade of the kind's own length. `Shape` is the generated shape of either behaviour; both
// have the same attribute fields.

#include <cmath>
#include <string>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"
#include "graphics/G.h"
#include "models/Scene.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"

namespace scripts {

template <class Shape>
class LevelButton : public Shape {
public:
    using Shape::Shape;

protected:
    static constexpr int FONT = fonts::MENU;
    static constexpr int CLICK_SOUND = sounds::CLICK;
    static constexpr int RELEASED_OVER = 5;  // the actor's mouse state for a release over it

    // Entry n of "level status" for an attribute holding a level number.
    static int levelOf(double number) { return static_cast<int>(std::trunc(number)); }

    // Registers the drawing, the per-step and the mouse-over listener, in this order.
    void listen(double crossfade) {
        this->addWhenDrawingListener(nullptr, this->guarded([this](zentrel::G& g, double, double, auto&) {
            g.setFont(zentrel::Script::getFont(FONT));
            g.drawString(this->_numdisplay, 7, 10);
        }));
        this->addWhenUpdatedListener(nullptr, this->guarded([this](double, auto&) {
            if (this->actor->isMouseOver())
                this->actor->setFilter(platform::ValueList{zentrel::Script::createTintFilter(0xFFC800, 0.3)});
            else
                this->actor->clearFilters();
        }));
        this->addMouseOverActorListener(this->actor, this->guarded([this, crossfade](int state, auto&) {
            if (state == RELEASED_OVER && this->_unlocked != "locked") click(crossfade);
        }));
    }

private:
    void click(double crossfade) {
        auto* scene = platform::detail::objectAs<zentrel::Scene>(this->_scene);
        if (!scene) {
            // The data gave this button no scene to open.
            platform::trace("level button \"" + this->_numdisplay +
                            "\" has no scene; the click does nothing");
            return;
        }
        if (this->isSet(zentrel::Script::getGameAttribute("sound on")))
            zentrel::Script::playSound(zentrel::Script::getSound(CLICK_SOUND));
        this->actor->setAnimation("select");
        const int sceneID = scene->getID();
        zentrel::Script::runLater(
            500,
            [sceneID, crossfade](zentrel::TimedTask&) {
                zentrel::Script::switchScene(sceneID, nullptr,
                                             zentrel::Script::createCrossfadeTransition(crossfade));
            },
            this->actor);
    }
};

}  // namespace scripts
