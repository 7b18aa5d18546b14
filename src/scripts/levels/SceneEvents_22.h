#pragma once
// Level 2's hints: the restart key, possessing the boulder, leaving it, and then the remaining
// archaeologist once the Vorrim has been inside the boulder (`_no`).

#include "scripts/ScriptShapes.h"
#include "scripts/levels/HintScene.h"

namespace scripts {

class SceneEvents_22 : public HintScene<shape::SceneEvents_22> {
public:
    void init() override;

protected:
    const Hint* hint() override;
};

}  // namespace scripts
