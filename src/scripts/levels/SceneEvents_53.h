#pragma once
// The hub, "level select": places the cursor, grants the two completion achievements while their
// conditions hold, arms the hidden progress reset, and shows which levels were skipped.

#include "scripts/levels/HubScene.h"

namespace scripts {

class SceneEvents_53 : public HubScene<shape::SceneEvents_53> {
public:
    void init() override;

private:
    static constexpr int LEVEL_BUTTON = 89;  // the actor type of a level's button
    bool skippedMarked = false;
    void markSkippedLevels();
};

}  // namespace scripts
