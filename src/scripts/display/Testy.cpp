/*
 * Sets the stage's size and scaling at init, while listeners added in the constructor forward to
 * virtual methods that are empty here, so a subclass can fill them in.
 */
#include "scripts/display/Testy.h"

#include "core/Engine.h"
#include "platform/Stage.h"

namespace scripts {

Testy::Testy(zentrel::Actor* actor) : shape::Testy(actor) {
    addWhenUpdatedListener(nullptr, [this](double elapsed, auto& list) { onUpdate(elapsed, list); });
    addWhenDrawingListener(nullptr,
                           [this](zentrel::G& g, double x, double y, auto& list) { onDraw(g, x, y, list); });
}

void Testy::init() {
    if (platform::Stage* stage = zentrel::Engine::stage) {
        // Exact fit scales each axis on its own, so a picture not 9:5 is distorted.
        stage->scaleMode = platform::StageScaleMode::EXACT_FIT;
        stage->resize(WIDTH, HEIGHT);
    }
}

void Testy::update(double) {}
void Testy::draw(zentrel::G&) {}
void Testy::onUpdate(double, zentrel::ListenerList<double>&) {}
void Testy::onDraw(zentrel::G&, double, double, zentrel::ListenerList<zentrel::G&, double, double>&) {}

}  // namespace scripts
