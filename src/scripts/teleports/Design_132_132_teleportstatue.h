#pragma once
// "teleport statue": when the Vorrim comes to it in the open, it swallows the Vorrim and lets the
// player place its number of teleporters on ground tiles with clicks; after the last one it is
// finished and the Vorrim rises again 80 pixels below its top edge.

#include <set>
#include <string>

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_132_132_teleportstatue : public shape::Design_132_132_teleportstatue {
public:
    using shape::Design_132_132_teleportstatue::Design_132_132_teleportstatue;
    void init() override;

    // ms: the Vorrim stays gone after the activation; "player set" 1 before it steers again.
    static constexpr int SWALLOW_TIME = 800, STEER_DELAY = 600, BLINK_PERIOD = 3000;
    // Where the Vorrim rises: this far below the statue's top edge, on its centre line.
    static constexpr double RESPAWN_BELOW = 80;

private:
    void countFromData();
    void step();
    void activate();
    void finish();
    void blink();
    void released();
    // The statue shows how many teleporters are left.
    void showCount();
    void note(const std::string& what) const;

    // Animations already found missing, so each is logged once.
    std::set<std::string> missingLogged;
};

}  // namespace scripts
