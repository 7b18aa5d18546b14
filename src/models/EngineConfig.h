#pragma once
// The engine settings the data readers consult. The engine sets them at start-up from the
// project manifest and the screen set-up, before the game data is loaded.

#include <string>

namespace zentrel {

struct EngineConfig {
    static inline bool NO_PHYSICS = false;      // simple-collision mode (physics mode 1)
    static inline double SCALE = 1;             // asset scale factor
    static inline std::string IMG_BASE = "1x";  // image-scale folder
    static constexpr double physicsScale = 10;  // pixels per physics unit
    static constexpr int STEP_MS = 10;          // the fixed step of the physics and the scripts
    // The game model scales the points of the game's collision shapes by this when it reads them.
    static constexpr double shapeScale = 3.1;

    static double toPhysicalUnits(double v) { return v / physicsScale; }
    static double toPixelUnits(double v) { return v * physicsScale; }
};

}  // namespace zentrel
