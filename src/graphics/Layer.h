#pragma once
// The interactive scene layer: its tile grid at the bottom, then the actors between two empty
// sprites, then the vector and bitmap overlays that drawing listeners draw into. It follows the
// camera by its scroll factors and notes when the camera entered another tile cell, so that the
// engine redraws the tiles only then.

#include <memory>
#include <optional>
#include <string>

#include "graphics/RegularLayer.h"
#include "graphics/TileLayer.h"

namespace zentrel {

class Layer : public RegularLayer {
public:
    // Takes the tile layer (built from the scene's tile file) as its bottom child; `blendMode`
    // becomes the tile layer's blend name ("null" for none). `tiles` may be null only in tests;
    // the layer then makes an empty one.
    Layer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY,
          double opacity, std::optional<platform::BlendMode> blendMode, std::shared_ptr<TileLayer> tiles);

    // Places the layer at truncate(factor × truncate(offset)) and the overlays so that they
    // stay fixed on the screen; sets cameraMoved when the scrolled position's tile cell changed.
    void updatePosition(double x, double y, double elapsed) override;

    std::shared_ptr<TileLayer> tiles;
    std::shared_ptr<platform::Sprite> underActors;
    std::shared_ptr<platform::Sprite> overActors;
    std::shared_ptr<platform::Sprite> actorContainer;
    std::shared_ptr<platform::Sprite> overlay;
    std::shared_ptr<platform::Sprite> bitmapOverlay;
    int color = 0;  // answered by name only
    bool drawnOn = true;
    bool cameraMoved = true;  // the engine clears it after redrawing the tiles
    int cameraOldX = 1;
    int cameraOldY = 1;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
