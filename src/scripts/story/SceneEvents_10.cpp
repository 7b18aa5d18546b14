/*
 * Passes the store identifier to the Steam bridge on scene entry.
 */
#include "scripts/story/SceneEvents_10.h"

#include "steamwrap/SteamWrap.h"

namespace scripts {

void SceneEvents_10::init() {
    zentrel::SteamWrap::init(STORE_APP_ID);
}

}  // namespace scripts
