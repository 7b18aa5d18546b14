#pragma once
// A display object that draws with its own GL calls: while it is on the stage, `render` runs
// each time the stage is drawn, at the view's place in the display order, after everything
// below it has reached the framebuffer. Whatever framebuffer the callback leaves bound receives
// the drawing that follows it. Views draw nothing into images (BitmapData.draw).

#include <functional>

#include "platform/DisplayObject.h"
#include "platform/Rectangle.h"

namespace platform {

class OpenGLView : public DisplayObject {
public:
    // Handed the view's rectangle on the stage (its stage's size).
    std::function<void(const Rectangle&)> render;
    // Runs instead of `render` in a frame that is walked but not rasterized; what the view
    // keeps per frame (a clock) moves on here, so that the next drawn frame looks as it would
    // have had every frame been drawn.
    std::function<void()> walked;

    void renderContent(Renderer& renderer, const RenderState& state) override;
    void contentWalked() override {
        if (walked) walked();
    }
};

}  // namespace platform
