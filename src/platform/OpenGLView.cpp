/*
 * Hands the view's GL callback to the renderer, which first submits its queued triangles.
 */
#include "platform/OpenGLView.h"

#include "platform/Renderer.h"
#include "platform/Stage.h"

namespace platform {

void OpenGLView::renderContent(Renderer& renderer, const RenderState&) {
    if (!render) return;
    Stage* s = stage();
    // Off the stage the size is 0 by 0.
    const Rectangle rect{0, 0, s ? static_cast<double>(s->stageWidth()) : 0.0,
                         s ? static_cast<double>(s->stageHeight()) : 0.0};
    renderer.drawView([&] { render(rect); });
}

}  // namespace platform
