#include "scripts/teleports/Teleport.h"

#include <cmath>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Design_61_61.h"

namespace scripts {

using zentrel::Script;

double Teleport::snap(double v, double size) {
    if (!(size > 0)) return v;
    return size * std::floor(v / size + 0.5);
}

void Teleport::sound(int soundID) {
    if (zentrel::Sound* s = Script::getSound(soundID)) Script::playSound(s);
}

bool Teleport::vorrimWithin(const zentrel::Actor* actor, const Reach& reach) {
    return reach.within(IntruderDeaths::number("x rock") - actor->getXCenter(),
                        IntruderDeaths::number("y rock") - actor->getYCenter());
}

void Teleport::recycleVorrim() {
    for (zentrel::Actor* a : LiveActors::ofType(types::VORRIM)) Script::recycleActor(a);
}

zentrel::Actor* Teleport::createWithSpeed(int type, double x, double y, double speed) {
    zentrel::Actor* a = Script::createRecycledActor(Script::getActorType(type), x, y, Script::FRONT);
    // The leading actor chases the pointer with its own "movement" and has no body to set: the
    // speed meant for it goes nowhere, without a warning on every arrival.
    if (a && a->hasBehavior(Design_61_61::NAME)) a->setValue(Design_61_61::NAME, "_Speed", speed);
    return a;
}

void Teleport::cursors(const std::string& animation) {
    for (zentrel::Actor* cursor : LiveActors::ofType(types::CURSOR)) cursor->setAnimation(animation);
}

}  // namespace scripts
