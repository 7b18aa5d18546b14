#include "scripts/story/StoryPage.h"

#include "io/GameModel.h"
#include "models/Scene.h"
#include "platform/Log.h"

namespace scripts::story {

namespace {
constexpr int HUB = 53;
}

void leaveForHub() {
    const auto* hub = zentrel::GameModel::get().scenes.find(HUB);
    if (!hub || !*hub) {
        static bool told = false;
        if (!told) platform::trace("The hub, scene 53, is not in the game's scene list: the page stays");
        told = true;
        return;
    }
    zentrel::Script::switchScene((*hub)->getID(), zentrel::Script::createFadeOut(2.0, 0),
                                 zentrel::Script::createFadeIn(0.2, 0));
}

}  // namespace scripts::story
