#pragma once
// The hub, "level select": places the cursor, grants the two completion achievements while their
// conditions hold, and arms the hidden progress reset.

#include "scripts/levels/HubScene.h"

namespace scripts {

class SceneEvents_53 : public HubScene<shape::SceneEvents_53> {
public:
    void init() override;
};

}  // namespace scripts
