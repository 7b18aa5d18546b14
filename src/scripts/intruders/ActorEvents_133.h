#pragma once
// The sight probes' actors: never drawn. Their logic is the "sight" behaviour's.

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_133 : public shape::ActorEvents_133 {
public:
    using shape::ActorEvents_133::ActorEvents_133;
    void init() override;
};

}  // namespace scripts
