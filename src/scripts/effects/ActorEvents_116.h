#pragma once
// The burst where the Vorrim rises from the ground, gone after 900 ms.

#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace scripts {

class ActorEvents_116 : public ActorEffect<shape::ActorEvents_116> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
