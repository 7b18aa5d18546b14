#pragma once
// The pause menu's backdrop: a picture behind the buttons, with nothing to do.

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_155 : public shape::ActorEvents_155 {
public:
    using shape::ActorEvents_155::ActorEvents_155;
    void init() override;
};

}  // namespace scripts
