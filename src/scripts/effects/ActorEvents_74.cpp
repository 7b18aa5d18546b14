#include "scripts/effects/ActorEvents_74.h"

namespace scripts {

void ActorEvents_74::init() {
    // The freeze stops the game, not the player's hand: a click in it waits and comes after it.
    // Whatever ends the timer (its own task, a menu that opens meanwhile) lets the clicks go on.
    holdMouseButtons(true);
    addWhenKilledListener(actor, [](auto&) { holdMouseButtons(false); });
    removeAfter(300, [] { unpause(); });
}

}  // namespace scripts
