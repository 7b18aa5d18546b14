/*
 * Looks the hub up in the game's scene list and requests the faded switch to it, or stays put when
 * the lookup fails.
 */
#include "scripts/story/StoryPage.h"

#include <string>

#include "io/GameModel.h"
#include "models/Scene.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"

namespace scripts::story {

namespace {
constexpr int HUB = scenes::HUB;
}

void leaveForHub() {
    const auto* hub = zentrel::GameModel::get().scenes.find(HUB);
    if (!hub || !*hub) {
        // A leaving page calls this on every frame; the static flag keeps the message to one per
        // run.
        static bool told = false;
        if (!told)
            platform::trace("The hub, scene " + std::to_string(HUB) +
                            ", is not in the game's scene list: the page stays");
        told = true;
        return;
    }
    zentrel::Script::switchScene((*hub)->getID(), zentrel::Script::createFadeOut(2.0, 0),
                                 zentrel::Script::createFadeIn(0.2, 0));
}

}  // namespace scripts::story
