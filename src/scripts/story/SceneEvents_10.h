#pragma once
// The event script of the title scene, the first scene loaded: starts the achievements bridge.
// A later load of the scene starts it again, which the bridge ignores while it is active.

#include <cstdint>

#include "scripts/ScriptShapes.h"

namespace scripts {

class SceneEvents_10 : public shape::SceneEvents_10 {
public:
    // The game's identifier with the store.
    static constexpr int32_t STORE_APP_ID = 7340010;

    void init() override;
};

}  // namespace scripts
