#include "scripts/capture/ActorEvents_135.h"

#include "behavior/TimedTask.h"
#include "scripts/levels/LevelFlow.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

void ActorEvents_135::init() {
    zentrel::SteamWrap::setAchievement("ACH_5");
    // Two captures close together make two markers: the engine drops the second request while
    // the first fade runs.
    runLater(
        RELOAD_DELAY,
        [](zentrel::TimedTask&) {
            LevelFlow::startAgain("the Vorrim was captured", createFadeOut(FADE), createFadeIn(FADE));
        },
        actor);
}

}  // namespace scripts
