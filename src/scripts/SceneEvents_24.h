#pragma once
// Level 1's hints: where to spawn, then whom to devour.

#include "scripts/HintScene.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class SceneEvents_24 : public HintScene<shape::SceneEvents_24> {
protected:
    const Hint* hint() override;
};

}  // namespace scripts
