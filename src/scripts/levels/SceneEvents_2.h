#pragma once
// Level 4's hint: the pause menu's key, until the Vorrim is placed.

#include "scripts/ScriptShapes.h"
#include "scripts/levels/HintScene.h"

namespace scripts {

class SceneEvents_2 : public HintScene<shape::SceneEvents_2> {
protected:
    const Hint* hint() override;
};

}  // namespace scripts
