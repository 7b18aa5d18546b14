#pragma once
// The Vorrim's skin, its visible body: it tells the others where it is, trails particles, looks
// dreadful and unspawns (see VorrimSkin). Its steering is "Follow the Mouse Copy".

#include "scripts/ScriptShapes.h"
#include "scripts/vorrim/VorrimSkin.h"

namespace scripts {

class ActorEvents_16 : public shape::ActorEvents_16 {
public:
    using shape::ActorEvents_16::ActorEvents_16;
    void init() override;

private:
    VorrimSkin skin;
};

}  // namespace scripts
