#pragma once
// "Fullscreen mode afte eclick": each press of the left button on the actor switches between
// full screen and the window.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_194_194_Fullscreenmodeafteeclick : public shape::Design_194_194_Fullscreenmodeafteeclick {
public:
    using shape::Design_194_194_Fullscreenmodeafteeclick::Design_194_194_Fullscreenmodeafteeclick;
    void init() override;

    // The mouse state of a press on the actor in this step.
    static constexpr int PRESSED_OVER = 3;
};

}  // namespace scripts
