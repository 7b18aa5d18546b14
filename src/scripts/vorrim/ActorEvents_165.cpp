/*
 * Turns off drawing, then starts the same VorrimSkin routine undrawn.
 */
#include "scripts/vorrim/ActorEvents_165.h"

#include "actors/Actor.h"

namespace scripts {

void ActorEvents_165::init() {
    if (!actor) return;
    actor->disableActorDrawing();
    skin.start(*this);
}

}  // namespace scripts
