#pragma once
// Level 1's hints: where to spawn, then whom to devour.

#include "scripts/ScriptShapes.h"
#include "scripts/levels/HintScene.h"

namespace scripts {

class SceneEvents_24 : public HintScene<shape::SceneEvents_24> {
protected:
    const Hint* hint() override;
};

}  // namespace scripts
