#pragma once
// A soldier's shot: it flies from where he fires it and homes on the Vorrim's skin ("skin x",
// "skin y"), bursts when it meets the ground or the skin, captures the Vorrim when it meets the
// skin, and is gone a second after it was fired at the latest. The two kinds of shot differ only
// as `ShotKind` says.

#include "platform/Point.h"
#include "scripts/ActorTypes.h"
#include "scripts/effects/ActorEffect.h"

namespace zentrel {
class Collision;
}

namespace scripts {

struct ShotKind {
    bool roundsY;        // snaps its y to a whole pixel before anything else
    double launchSpeed;  // leaves its creation at this speed; 0 leaves it at rest until its first step
    double steerSpeed;   // the speed it steers at, every step
    double aimAbove;     // how far above the skin's point it steers
};

template <class Shape>
class HomingShot : public ActorEffect<Shape> {
public:
    void init() override;

    static constexpr int SOUND = sounds::SHOT;
    static constexpr int LIFETIME = 1000;   // ms from the shot's creation
    static constexpr int BURST_TIME = 500;  // ms from a burst to the shot's removal

protected:
    HomingShot(zentrel::Actor* actor, const ShotKind& kind) : ActorEffect<Shape>(actor), kind(kind) {}

private:
    // The vector from the shot's centre to (x, y), into "Distance X" and "Distance Y".
    void aimAt(double x, double y);
    // Turns the shot along "Distance X" and "Distance Y" and sends it that way at `speed`.
    void head(double speed);
    void step();
    void touched(zentrel::Collision& c);
    // When its way since it was last in the open went into the rock, which the ground's hollow
    // outlines let a fast shot do: it bursts back at the rock's face, catching a skin that shows
    // there, and answers true. A Vorrim in the ground is hit only where its body shows.
    bool stopAtRock();
    void catchSkin(zentrel::Actor* skin);
    // At rest as "boom", removed a little later.
    void burst();
    void setMove(bool value);

    ShotKind kind;
    platform::Point lastOpen;  // its centre where it was last seen in the open
};

}  // namespace scripts
