#pragma once
// "Always Simulate": the actor, and its body, go on being simulated while off screen.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_107_107_AlwaysSimulate : public shape::Design_107_107_AlwaysSimulate {
public:
    using shape::Design_107_107_AlwaysSimulate::Design_107_107_AlwaysSimulate;
    void init() override;
};

}  // namespace scripts
