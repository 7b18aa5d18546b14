/*
 * Turns a layer description into a display layer, choosing a background or an interactive layer by
 * its kind and preparing the tile grid for the latter.
 */
#include "graphics/LayerFactory.h"

#include "graphics/BackgroundLayer.h"
#include "graphics/BlendModes.h"
#include "graphics/Layer.h"
#include "models/LayerDef.h"
#include "models/Scene.h"

namespace zentrel {

std::shared_ptr<RegularLayer> makeLayer(const Scene& scene, const LayerDef& def) {
    const std::optional<platform::BlendMode> blend = BlendModes::get(def.blendMode);
    if (def.kind == LayerDef::Kind::Background)
        return std::make_shared<BackgroundLayer>(def.ID, def.name, def.order, def.scrollFactorX,
                                                 def.scrollFactorY, def.opacity, blend, def.resourceID,
                                                 def.customScroll);
    // Without tiles the grid still takes the scene's columns and rows, so the layer has its full
    // size but starts empty.
    std::shared_ptr<TileLayer> tiles =
        def.tiles ? TileLayer::fromScene(&scene, *def.tiles)
                  : std::make_shared<TileLayer>(def.ID, def.order, &scene, scene.numCols(), scene.numRows());
    // Set before the pointer is moved into the Layer, after which `tiles` is null here.
    tiles->name = def.name;  // the tile layer's display name is its layer's
    return std::make_shared<Layer>(def.ID, def.name, def.order, def.scrollFactorX, def.scrollFactorY,
                                   def.opacity, blend, std::move(tiles));
}

}  // namespace zentrel
