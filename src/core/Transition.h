#pragma once
// The base of every scene transition, as the engine drives it. The kinds (fades, circles...)
// derive from it in the screen-effects code; this base does nothing itself: it is inactive,
// and complete exactly when its duration is 0.

namespace platform {
class Graphics;
}

namespace zentrel {

class Transition {
public:
    explicit Transition(double duration) : duration(duration), complete(duration == 0) {}
    virtual ~Transition() = default;

    virtual void start() {}
    virtual void reset() { complete = false; }
    virtual void stop() { complete = true; }
    virtual void deactivate() { active = false; }
    // Removes the effect's drawing objects from the transition layer.
    virtual void cleanup() {}
    virtual bool isActive() const { return active; }
    virtual bool isComplete() const { return complete; }
    // Per-step hook; elapsed in ms.
    virtual void update(double elapsed) {}
    virtual void draw(platform::Graphics* g) {}

    double duration;  // seconds
    bool active = false;
    bool complete;
};

}  // namespace zentrel
