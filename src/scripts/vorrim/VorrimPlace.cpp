#include "scripts/vorrim/VorrimPlace.h"

#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

VorrimPlace::Where VorrimPlace::now() {
    // "vorrimgravity": 0 in the open, 1 while it leaves for a boulder, the statue or a teleporter,
    // 2 inside a boulder. 0 alone is also what the level starts with and what the statue and the
    // teleporters set once it is gone, so in the ground means its leading actor is in play too.
    if (IntruderDeaths::holds("vorrimgravity", 2)) return Where::Boulder;
    if (IntruderDeaths::holds("vorrimgravity", 1)) return Where::Passing;
    if (!IntruderDeaths::holds("vorrimgravity", 0)) return Where::Nowhere;
    zentrel::ActorType* leader = zentrel::Script::getActorType(types::VORRIM);
    if (!leader) return Where::Nowhere;
    for (const zentrel::Actor* a : zentrel::Script::getActorsOfType(leader))
        if (LiveActors::isLive(a)) return Where::Ground;
    return Where::Nowhere;
}

}  // namespace scripts
