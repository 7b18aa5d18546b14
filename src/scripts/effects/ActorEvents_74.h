#pragma once
// The freeze timer: whoever creates it pauses the engine next, and it ends that pause after 300 ms;
// meanwhile the mouse button's presses and releases wait for it.
// Its actor type is not pausable, or its task would wait for the very pause it is to end.

#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace scripts {

class ActorEvents_74 : public ActorEffect<shape::ActorEvents_74> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
