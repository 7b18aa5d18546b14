#pragma once
// The devour effect: its sound, and gone after 850 ms.

#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace scripts {

class ActorEvents_99 : public ActorEffect<shape::ActorEvents_99> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
