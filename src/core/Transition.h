#pragma once
// The base of every scene transition, as the engine drives it. The kinds (fades, crossfade...)
// derive from it in src/transitions; this base does nothing itself: it is never active, and it is
// complete exactly when its duration is 0.
//
// Protocol: the engine calls start() (a kind makes itself active, puts its display objects on the
// engine's transition layer and starts the tween that ends in stop()), update() every step and
// draw() every frame while it is active, deactivate() once it is complete, and cleanup() to take
// the display objects down again. A kind never calls deactivate(), reset() or the engine.

#include <cmath>
#include <optional>
#include <string>

#include "platform/Members.h"
#include "platform/Value.h"

namespace platform {
class Graphics;
}

namespace zentrel {

class Transition : public platform::MemberObject {
public:
    static inline const std::string IN = "in";
    static inline const std::string OUT = "out";
    // Named with the other two; no kind treats it as a direction of its own.
    static inline const std::string THROUGH = "through";

    // duration in seconds. A negative or NaN duration counts as 0: such a tween would apply its
    // end at once and never report completion, leaving the engine in the transition for good.
    explicit Transition(double duration) : duration(sanitize(duration)), complete(this->duration == 0) {}
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    virtual void start() {}
    virtual void reset() { complete = false; }
    virtual void stop() { complete = true; }
    virtual void deactivate() { active = false; }
    // Removes the effect's drawing objects from the transition layer; harmless when start()
    // never ran or cleanup() already did.
    virtual void cleanup() {}
    virtual bool isActive() const { return active; }
    virtual bool isComplete() const { return complete; }
    // Per-step hook; elapsed in ms.
    virtual void update(double elapsed) {}
    // Per-frame hook; the engine passes null.
    virtual void draw(platform::Graphics* g) {}
    double getDuration() const { return duration; }
    std::string className() const override { return "com.zentrel.graphics.transitions.Transition"; }

    static double sanitize(double seconds) { return std::isnan(seconds) || seconds < 0 ? 0 : seconds; }

    double duration;                       // seconds; 0 = no effect
    std::optional<std::string> direction;  // IN or OUT for the kinds that have one
    bool active = false;
    bool complete;
};

}  // namespace zentrel
