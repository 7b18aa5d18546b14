#pragma once
// Steers its actor toward the mouse pointer every step.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_9_9_FollowtheMouse : public shape::Design_9_9_FollowtheMouse {
public:
    using shape::Design_9_9_FollowtheMouse::Design_9_9_FollowtheMouse;
    void init() override;

private:
    void step();
};

}  // namespace scripts
