#pragma once
// A container with its own vector drawing, drawn below its children. It also carries a sound
// transform (by name "soundTransform", read and assigned as a copy); nothing plays through it.

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"
#include "platform/SoundTransform.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;
    SoundTransform soundTransform;

    void renderContent(Renderer& renderer, const RenderState& state) override;
    bool hitTestContent(double localX, double localY) const override {
        return graphics.hitTest(localX, localY);
    }

    static const MemberTable& members();
    const MemberTable& memberTable() const override { return members(); }
};

}  // namespace platform
