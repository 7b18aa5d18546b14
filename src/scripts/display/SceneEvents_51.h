#pragma once
// The display settings scene ("5 Copy"): "action1" switches the window between 864 x 480 at
// scale 1 and 1296 x 720 at scale 1.5, "action2" switches full screen, and a click turns the
// screen grey.

#include "scripts/ScriptShapes.h"

namespace scripts {

class SceneEvents_51 : public shape::SceneEvents_51 {
public:
    static constexpr int SMALL_WIDTH = 864, SMALL_HEIGHT = 480;
    static constexpr int LARGE_WIDTH = 1296, LARGE_HEIGHT = 720;
    static constexpr double SMALL_SCALE = 1.0, LARGE_SCALE = 1.5;

    void init() override;

private:
    // The window at that size and everything the engine draws at that scale.
    void showAt(int width, int height, double scale);
    void setBig(bool value);
};

}  // namespace scripts
