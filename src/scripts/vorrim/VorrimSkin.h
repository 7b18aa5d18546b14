#pragma once
// The life the Vorrim's skin and its hidden skins share: they publish their centre as "skin x"
// and "skin y" in every step, leave a trail of particles, take the dreadful look 700 ms after
// they appear when the Vorrim is out in the open then, and unspawn once the Vorrim is
// passing (`VorrimPlace`).

#include "behavior/GameScript.h"

namespace zentrel {
class Actor;
class ActorType;
}  // namespace zentrel

namespace scripts {

class VorrimSkin {
public:
    static constexpr double TRAIL_PERIOD = 50;   // ms between two pairs of particles
    static constexpr int TRAIL_SPREAD = 3;       // pixels around the skin's corner, either way
    static constexpr double DREAD_DELAY = 700;   // ms after the skin appears
    static constexpr double UNSPAWN_TIME = 800;  // ms from the first step it is passing

    // Registers the skin's tasks and step listener on the script's actor, as its `init`.
    void start(zentrel::GameScript<zentrel::ActorScript>& script);

private:
    void trail();
    void step();

    zentrel::Actor* actor = nullptr;
    zentrel::ActorType* particle = nullptr;  // null when the scene has no layer for the trail
    bool unspawning = false;                 // the removal is scheduled
};

}  // namespace scripts
