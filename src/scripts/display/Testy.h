#pragma once
// A window setter: when its actor is made it stretches the game over a window of 1296 x 720. Its
// per-step and drawing hooks run every step and frame and do nothing; they are listed from the
// constructor, before the script knows its behaviour, so no enabled test guards them.

#include "core/Listeners.h"
#include "graphics/G.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class Testy : public shape::Testy {
public:
    static constexpr int WIDTH = 1296, HEIGHT = 720;

    explicit Testy(zentrel::Actor* actor);
    void init() override;

    virtual void update(double elapsed);
    virtual void draw(zentrel::G& g);
    virtual void onUpdate(double elapsed, zentrel::ListenerList<double>& list);
    virtual void onDraw(zentrel::G& g, double x, double y,
                        zentrel::ListenerList<zentrel::G&, double, double>& list);
};

}  // namespace scripts
