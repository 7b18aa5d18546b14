#pragma once
// The dust of a boulder's landing, gone after 500 ms.

#include "scripts/ActorEffect.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_105 : public ActorEffect<shape::ActorEvents_105> {
public:
    using ActorEffect::ActorEffect;
    void init() override;
};

}  // namespace scripts
