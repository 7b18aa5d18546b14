#pragma once
// The hub's twin, "level select Copy": the cursor and the reset of the level states, without the
// achievements and keeping the counters.

#include "scripts/levels/HubScene.h"

namespace scripts {

class SceneEvents_135 : public HubScene<shape::SceneEvents_135> {
public:
    void init() override;
};

}  // namespace scripts
