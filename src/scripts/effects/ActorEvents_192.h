#pragma once
// The blood actor: its picture is copied onto the ground as a stain, never drawn itself.

#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace scripts {

class ActorEvents_192 : public ActorEffect<shape::ActorEvents_192> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
