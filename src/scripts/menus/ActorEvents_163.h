#pragma once
// A picture of the pause menu that answers nothing: it keeps the animation it was made with.

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_163 : public shape::ActorEvents_163 {
public:
    using shape::ActorEvents_163::ActorEvents_163;
    void init() override;
};

}  // namespace scripts
