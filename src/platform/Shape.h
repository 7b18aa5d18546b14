#pragma once
// A leaf display object that shows vector drawing.

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"

namespace platform {

class Shape : public DisplayObject {
public:
    Graphics graphics;

    void renderContent(Renderer& renderer, const RenderState& state) override;
    bool hitTestContent(double localX, double localY) const override { return graphics.hitTest(localX, localY); }
};

}  // namespace platform
