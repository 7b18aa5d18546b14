#include "scripts/vorrim/VorrimPlace.h"

#include <string>

#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

namespace {

const std::string GRAVITY = "vorrimgravity";

int stored(VorrimPlace::Where where) {
    switch (where) {
        case VorrimPlace::Where::Passing:
            return VorrimPlace::PASSING;
        case VorrimPlace::Where::Boulder:
            return VorrimPlace::IN_BOULDER;
        default:
            return VorrimPlace::OPEN;
    }
}

}  // namespace

VorrimPlace::Where VorrimPlace::now() {
    // OPEN is also what the level starts with and what the statue and the teleporters set once it
    // is gone, so in the ground means its leading actor is in play too.
    if (inBoulder()) return Where::Boulder;
    if (passing()) return Where::Passing;
    if (!inTheOpen()) return Where::Nowhere;
    zentrel::ActorType* leader = zentrel::Script::getActorType(types::VORRIM);
    if (!leader) return Where::Nowhere;
    for (const zentrel::Actor* a : zentrel::Script::getActorsOfType(leader))
        if (LiveActors::isLive(a)) return Where::Ground;
    return Where::Nowhere;
}

bool VorrimPlace::inTheOpen() {
    return IntruderDeaths::holds(GRAVITY, OPEN);
}

bool VorrimPlace::passing() {
    return IntruderDeaths::holds(GRAVITY, PASSING);
}

bool VorrimPlace::inBoulder() {
    return IntruderDeaths::holds(GRAVITY, IN_BOULDER);
}

bool VorrimPlace::known() {
    return zentrel::Script::getGameAttribute(GRAVITY).isNumber();
}

void VorrimPlace::set(Where where) {
    zentrel::Script::setGameAttribute(GRAVITY, stored(where));
}

}  // namespace scripts
