#pragma once
// One layer of a scene description: a tile layer ("layer") or a background layer
// ("background"). The graphics code builds its Layer or BackgroundLayer from it when the engine
// sets the scene's layers up.

#include <memory>
#include <string>

#include "models/SceneTileLayer.h"

namespace zentrel {

struct LayerDef {
    enum class Kind { Tiles, Background };

    Kind kind = Kind::Tiles;
    int ID = 0;
    std::string name;
    int order = 0;  // counts from the front: 0 is the front-most layer
    double scrollFactorX = 1;
    double scrollFactorY = 1;
    double opacity = 1;     // 0 to 1
    std::string blendMode;  // the name as written; the graphics code maps it to a blend mode
    // Tiles: the layer's tiles, shared when two layer elements name the same id.
    std::shared_ptr<SceneTileLayer> tiles;
    // Background: the background resource and whether it scrolls by its own factors.
    int resourceID = 0;
    bool customScroll = false;
};

}  // namespace zentrel
