/*
 * Tests the progress once per scene start, before arming the reset; 59 complete levels earn the
 * second achievement, 58 do not.
 */
#include "scripts/levels/SceneEvents_53.h"

#include "steamwrap/SteamWrap.h"

namespace scripts {

void SceneEvents_53::init() {
    placeCursor();
    if (LevelFlow::entryIs(59, "solved")) zentrel::SteamWrap::setAchievement("ACH_0");
    if (auto complete = numberOf(getGameAttribute("levels complete")); complete && *complete > 58)
        zentrel::SteamWrap::setAchievement("ACH_1");
    listenForReset(true);
}

}  // namespace scripts
