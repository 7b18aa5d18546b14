#pragma once
// The devour effect: its sound, and gone after 850 ms.

#include "scripts/ActorEffect.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_99 : public ActorEffect<shape::ActorEvents_99> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
