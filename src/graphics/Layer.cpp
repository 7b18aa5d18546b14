/*
 * Stacks the tile grid, the actor sprites and the overlays of an interactive layer, and shifts
 * them as the camera moves. The constructor fixes the stacking by the order of its addChild calls;
 * updatePosition then moves the layer, counter-moves the overlays, passes the scroll position to
 * the tiles and records which tile cell the camera is in.
 */
#include "graphics/Layer.h"

#include "graphics/BlendModes.h"
#include "graphics/Numbers.h"
#include "models/EngineConfig.h"
#include "models/SceneView.h"

namespace zentrel {

using namespace platform;

Layer::Layer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY,
             double opacity, std::optional<BlendMode> blendMode, std::shared_ptr<TileLayer> tileLayer)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      tiles(tileLayer ? std::move(tileLayer) : std::make_shared<TileLayer>(ID, order, nullptr, 0, 0)) {
    // The base constructor ignores the blend mode, so it is handed to the tiles here by name.
    tiles->reset();
    tiles->blendName = BlendModes::nameOf(blendMode);
    underActors = std::make_shared<Sprite>();
    actorContainer = std::make_shared<Sprite>();
    overActors = std::make_shared<Sprite>();
    overlay = std::make_shared<Sprite>();
    bitmapOverlay = std::make_shared<Sprite>();
    addChild(tiles);
    addChild(underActors);
    addChild(actorContainer);
    addChild(overActors);
    addChild(overlay);
    addChild(bitmapOverlay);
    drawnOn = true;
}

void Layer::updatePosition(double x, double y, double) {
    const int cx = truncToInt(x), cy = truncToInt(y);
    // Both the offset and the product are truncated: x = -100.7 with a factor of 0.5 gives cx =
    // -100 and sx = -50. The tiles then get 50 and the overlays 100.
    const int sx = truncToInt(scrollFactorX * cx), sy = truncToInt(scrollFactorY * cy);
    this->x = sx;
    this->y = sy;
    overlay->x = -static_cast<double>(cx);
    overlay->y = -static_cast<double>(cy);
    bitmapOverlay->x = -static_cast<double>(cx);
    bitmapOverlay->y = -static_cast<double>(cy);
    tiles->setPosition(-sx, -sy);
    // A scene without a tile size has one cell; a zero division would be undefined.
    const SceneView view = SceneView::current();
    const double cellW = view.tileWidth * EngineConfig::SCALE, cellH = view.tileHeight * EngineConfig::SCALE;
    const int tx = cellW > 0 ? truncToInt(sx / cellW) : 0;
    const int ty = cellH > 0 ? truncToInt(sy / cellH) : 0;
    // The flag is only ever raised here, so a cell change stays noted over several updates until
    // the flag is cleared elsewhere. With 32-pixel cells, sx going from -31 to -32 changes tx from
    // 0 to -1.
    cameraMoved = cameraMoved || tx != cameraOldX || ty != cameraOldY;
    cameraOldX = tx;
    cameraOldY = ty;
}

const MemberTable& Layer::members() {
    static const MemberTable table(RegularLayer::members(), {
                                                                property<&Layer::tiles>("tiles"),
                                                                field<&Layer::color>("color"),
                                                                field<&Layer::drawnOn>("drawnOn"),
                                                                field<&Layer::cameraMoved>("cameraMoved"),
                                                                field<&Layer::cameraOldX>("cameraOldX"),
                                                                field<&Layer::cameraOldY>("cameraOldY"),
                                                            });
    return table;
}

}  // namespace zentrel
