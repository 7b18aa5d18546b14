#pragma once
// The blood actor: its picture is copied onto the ground as a stain, never drawn itself.

#include "scripts/ActorEffect.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_192 : public ActorEffect<shape::ActorEvents_192> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
