#include "scripts/menus/ActorEvents_153.h"

#include <string>

#include "io/Data.h"
#include "platform/Log.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

namespace {
constexpr int kBackdrop = 155;
}

void ActorEvents_153::init() {
    showOn(LEFT, "1");
    showOn(ENTERED, "2");
    onState(RELEASED, [this] { later(100, toHub); });
    onState(PRESSED, [this] {
        actor->setAnimation("3");
        for (zentrel::Actor* a : LiveActors::ofType(kBackdrop)) recycleActor(a);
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
    unpause();
    switchScene(HUB, nullptr, createCrossfadeTransition(1.0));
}

}  // namespace scripts
