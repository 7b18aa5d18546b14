#pragma once
// A scene layer: a sprite with an id, a name, a place in the scene's stack, two scroll factors
// and an opacity (shown as the sprite's alpha). The engine creates a plain one only as the
// stand-by actor layer of a scene without an interactive layer; the interactive Layer and the
// BackgroundLayer extend it.

#include <optional>
#include <string>

#include "platform/BlendMode.h"
#include "platform/Members.h"
#include "platform/Sprite.h"

namespace zentrel {

class RegularLayer : public platform::Sprite {
public:
    // `blendMode` is not used here; the interactive layer hands it to its tile layer.
    RegularLayer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY,
                 double opacity, std::optional<platform::BlendMode> blendMode);

    // Called once per fixed step with the camera offsets Engine.cameraX/Y (0 or negative, screen
    // pixels) and the step length in milliseconds. The base layer does not move.
    virtual void updatePosition(double x, double y, double elapsed) {}

    int ID;
    std::string layerName;
    int order;  // from the scene: 0 is the front-most; the engine rewrites it to count from the back
    double scrollFactorX;
    double scrollFactorY;
    double opacity;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.scene.layers.RegularLayer"; }
};

}  // namespace zentrel
