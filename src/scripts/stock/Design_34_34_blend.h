#pragma once
// "blend": the actor is drawn in the screen blend mode, which only ever lightens what lies
// below it (each channel becomes src + dst - src × dst).

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_34_34_blend : public shape::Design_34_34_blend {
public:
    using shape::Design_34_34_blend::Design_34_34_blend;
    void init() override;
};

}  // namespace scripts
