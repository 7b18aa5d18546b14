#include "scripts/menus/ActorEvents_153.h"

#include <string>

#include "io/Data.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

namespace {
constexpr double kDelay = 100;  // ms from the release to the switch, and between two tries
}

void ActorEvents_153::init() {
    showOn(LEFT, "1");
    showOn(ENTERED, "2");
    onState(RELEASED, [this] { later(kDelay, [this] { toHub(); }); });
    onState(PRESSED, [this] {
        actor->setAnimation("3");
        for (zentrel::Actor* a : LiveActors::ofType(types::MENU_BACKDROP)) recycleActor(a);
    });
}

void ActorEvents_153::toHub() {
    // The engine would enter its default scene in place of a hub the data lacks: the level
    // stays, under its menu, and the player can resume it.
    zentrel::Data* data = zentrel::Data::instance();
    if (!data || !data->findScene(HUB)) {
        platform::trace("back to hub: the game has no scene " + std::to_string(HUB) +
                        "; the press does nothing");
        return;
    }
    // While a transition plays (the fade-in after a reset or at the level's entry) the engine
    // would drop the switch and the level would run on under the menu: the press waits, the game
    // paused, until the switch can be made. Closing the menu meanwhile recycles the button and
    // ends the wait.
    if (isTransitioning()) {
        later(kDelay, [this] { toHub(); });
        return;
    }
    unpause();
    switchScene(HUB, nullptr, createCrossfadeTransition(1.0));
}

}  // namespace scripts
