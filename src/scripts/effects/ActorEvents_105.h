#pragma once
// The dust of a boulder's landing, gone after 500 ms.

#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace scripts {

class ActorEvents_105 : public ActorEffect<shape::ActorEvents_105> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
