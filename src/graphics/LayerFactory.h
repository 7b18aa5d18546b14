#pragma once
// Builds the display layer of one layer of a scene description.

#include <memory>

#include "graphics/RegularLayer.h"

namespace zentrel {

class Scene;
struct LayerDef;

// A Layer holding the tile layer filled from the description's tiles (an empty grid of the
// scene's size when it has none), or a BackgroundLayer (not yet loaded: the engine calls its
// `load` when it stacks the layers). `scene` gives the tile size and must outlive the layer.
std::shared_ptr<RegularLayer> makeLayer(const Scene& scene, const LayerDef& def);

}  // namespace zentrel
