#pragma once
// A container with its own vector drawing, drawn below its children.

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;

    void renderContent(Renderer& renderer, const RenderState& state) override;
    bool hitTestContent(double localX, double localY) const override { return graphics.hitTest(localX, localY); }
};

}  // namespace platform
