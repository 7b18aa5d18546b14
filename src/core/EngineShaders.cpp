// The engine's post-processing passes: the list, the shader layer that draws them, and the
// capture of each frame into the first of them.

#include "core/Engine.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "shaders/PostProcess.h"

namespace zentrel {

void Engine::addShader(std::shared_ptr<PostProcess> pass, bool addToDisplayTree) {
    if (!pass) {
        platform::trace("Engine.addShader: no pass");
        return;
    }
    if (shaders && pass->renderTo == 0) {
        for (const std::shared_ptr<PostProcess>& other : *shaders) {
            if (other->renderTo != 0) continue;
            platform::trace("Enabling a shader over an existing shader. Clearing existing shader first.");
            clearShaders();
            break;
        }
    }
    if (addToDisplayTree && shaderLayer) shaderLayer->addChild(pass);
    if (!shaders) shaders.emplace();
    shaders->push_back(std::move(pass));
}

void Engine::clearShaders() {
    if (shaderLayer) {
        while (shaderLayer->numChildren() > 0) {
            std::shared_ptr<platform::DisplayObject> child =
                shaderLayer->removeChildAt(shaderLayer->numChildren() - 1);
            if (auto* container = child ? child->asContainer() : nullptr) container->removeChildren();
        }
    }
    shaders.emplace();
}

void Engine::resetShaders() {
    if (!shaders) return;
    for (const std::shared_ptr<PostProcess>& pass : *shaders) pass->rebuild();
}

void Engine::captureFrame() {
    if (!shaders || shaders->empty()) return;
    // A pass whose framebuffer the driver refused is left out; the frame still reaches the screen.
    for (const std::shared_ptr<PostProcess>& pass : *shaders) {
        pass->fitToTarget();
        if (!pass->usable()) continue;
        pass->capture();
        return;
    }
}

}  // namespace zentrel
