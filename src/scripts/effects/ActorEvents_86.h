#pragma once
// An actor that is never seen: only its body and position count.

#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace scripts {

class ActorEvents_86 : public ActorEffect<shape::ActorEvents_86> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
