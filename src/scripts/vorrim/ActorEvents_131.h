#pragma once
// The rage statue: when the Vorrim comes close to it out in the open, it wakes, once, shakes the
// screen and releases the Vorrim's rage: its actors turn wild and the intruders' sight probes
// start to look for it.

#include <string>

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_131 : public shape::ActorEvents_131 {
public:
    using shape::ActorEvents_131::ActorEvents_131;
    void init() override;

    // How close the Vorrim's point must come to the statue's centre.
    static constexpr Reach REACH = reach::RAGE_STATUE;
    static constexpr double SHAKE_INTENSITY = 0.01, SHAKE_SECONDS = 1.0;
    static constexpr int SOUND = sounds::ROAR;

private:
    void step();
    void wake();
    void setFinished(bool finished);
    void note(const std::string& what) const;

    bool gravityMissingLogged = false;
};

}  // namespace scripts
