#pragma once
// "Cannot Exit Scene": holds its actor inside the scene's left, top and right edges. The bottom
// is open: an actor falling through it earns "ACH_3" once and is gone a second later, and when it
// is the boulder that holds the monster (or takes it in) by then, the level starts again.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_83_83_CannotExitScene : public shape::Design_83_83_CannotExitScene {
public:
    using shape::Design_83_83_CannotExitScene::Design_83_83_CannotExitScene;
    void init() override;

private:
    void step();
    bool fallingOut = false;  // below the bottom edge in the last step
};

}  // namespace scripts
