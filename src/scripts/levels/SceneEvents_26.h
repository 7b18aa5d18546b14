#pragma once
// Level 3's hint: how the boulder's speed follows the mouse, in every frame.

#include "scripts/ScriptShapes.h"
#include "scripts/levels/HintScene.h"

namespace scripts {

class SceneEvents_26 : public HintScene<shape::SceneEvents_26> {
protected:
    const Hint* hint() override;
};

}  // namespace scripts
