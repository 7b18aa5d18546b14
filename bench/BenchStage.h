#pragma once
// The window the drawing benchmarks render into: offscreen unless a display driver was chosen,
// and without vsync, so frames never wait for a display.

#include <cstdlib>
#include <memory>

#include "platform/Stage.h"

namespace bench {

inline std::unique_ptr<platform::Stage> offscreenStage() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::StageOptions o;
    o.title = "bench";
    o.flags = 0;
    return platform::Stage::create(o);
}

}  // namespace bench
