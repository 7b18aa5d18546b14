#pragma once
// What the layers and image backgrounds need to know of the engine's screen and current scene.
// The models and graphics libraries sit below the engine, so the engine installs `source`
// (reading its own live state) when it starts; without it every size is 0.

#include <functional>

namespace zentrel {

struct SceneView {
    int screenWidth = 0;  // game pixels (not multiplied by the asset scale)
    int screenHeight = 0;
    int sceneWidth = 0;  // game pixels of the current scene
    int sceneHeight = 0;
    int tileWidth = 0;  // tile size of the current scene
    int tileHeight = 0;

    static inline std::function<SceneView()> source;
    static SceneView current() { return source ? source() : SceneView{}; }
};

}  // namespace zentrel
