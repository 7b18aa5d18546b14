#pragma once
// A hidden skin of the Vorrim: the skin's whole life (see VorrimSkin), never drawn.

#include "scripts/ScriptShapes.h"
#include "scripts/vorrim/VorrimSkin.h"

namespace scripts {

class ActorEvents_165 : public shape::ActorEvents_165 {
public:
    using shape::ActorEvents_165::ActorEvents_165;
    void init() override;

private:
    VorrimSkin skin;
};

}  // namespace scripts
