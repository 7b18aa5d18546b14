#pragma once
// What the hub and its twin share: the cursor placed on entry, and the hidden progress reset
// (Shift held while "Reset game" goes down) that rebuilds "level status" with the first level as
// the only open one, saves, and reloads the hub unpaused. The hub also zeroes the kill counters;
// the twin leaves them.

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/levels/LevelFlow.h"

namespace scripts {

template <class Shape>
class HubScene : public Shape {
protected:
    void placeCursor() {
        zentrel::Script::createRecycledActor(zentrel::Script::getActorType(types::CURSOR), 0, 0,
                                             zentrel::Script::FRONT);
    }
    void listenForReset(bool clearCounters) {
        this->addKeyStateListener("Reset game", this->guarded([clearCounters](bool pressed, bool, auto&) {
            if (pressed && zentrel::Script::isShiftDown()) LevelFlow::resetProgress(clearCounters);
        }));
    }
};

}  // namespace scripts
