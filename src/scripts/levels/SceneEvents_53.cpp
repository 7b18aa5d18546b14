#include "scripts/levels/SceneEvents_53.h"

#include <cmath>

#include "actors/Actor.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

void SceneEvents_53::init() {
    placeCursor();
    if (LevelFlow::entryIs(59, "solved")) zentrel::SteamWrap::setAchievement("ACH_0");
    if (auto complete = numberOf(getGameAttribute("levels complete")); complete && *complete > 58)
        zentrel::SteamWrap::setAchievement("ACH_1");
    listenForReset(true);
    // The buttons' behaviours start after the scene's, so their levels are read on the first step.
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) {
                               if (skippedMarked) return;
                               skippedMarked = true;
                               markSkippedLevels();
                           }));
}

// A level button leaves a skipped level with the look it was made with, which is an open level's
// too; no picture can tell them apart. The hub gives the skipped ones the look of their own, so a
// player sees at a glance which levels still wait to be won.
void SceneEvents_53::markSkippedLevels() {
    for (zentrel::Actor* button : getActorsOfType(getActorType(LEVEL_BUTTON))) {
        const auto number = numberOf(button->getValue("level button beh", "_levelnumber"));
        if (number && LevelFlow::entryIs(static_cast<int>(std::trunc(*number)), "skipped"))
            button->setAnimation("skipped");
    }
}

}  // namespace scripts
