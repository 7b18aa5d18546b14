#pragma once
// The trap setter: while the Vorrim is out it drops two traps every 500 ms, one close to the skin
// and one anywhere in the play area. A touch by the skin counts the setter as dealt with. When
// that solves the level it is his end, shown as any intruder's: the Vorrim takes him. Before that
// it captures the Vorrim and leaves a red trap where the setter stands.

#include "scripts/ScriptShapes.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class ActorEvents_169 : public shape::ActorEvents_169 {
public:
    using shape::ActorEvents_169::ActorEvents_169;
    void init() override;

    static constexpr int DROP_INTERVAL = 500;  // ms
    // "player set" once the Vorrim can be steered.
    static constexpr double STEERED = 2;
    // The near trap's corner, relative to the skin's point; the far trap's, in scene pixels.
    static constexpr int NEAR_LEFT = -40, NEAR_RIGHT = 60, NEAR_UP = -40, NEAR_DOWN = 40;
    static constexpr int FAR_LEFT = 200, FAR_RIGHT = 700, FAR_TOP = 130, FAR_BOTTOM = 400;
    // The red trap's corner lies this far left of and above the setter's.
    static constexpr double RED_TRAP_OFFSET = 32;
    // ms from his end to his going, leaving blood, as a devoured intruder does.
    static constexpr int END_TIME = 400;

private:
    void drop();
    void dropTrap(double xBase, double yBase, int left, int right, int top, int bottom);
    void touched(zentrel::Collision& c);
    void capture(zentrel::Actor* skin);
    void end();

    bool dealtWith = false;  // his end has come: he drops and answers nothing more
};

}  // namespace scripts
