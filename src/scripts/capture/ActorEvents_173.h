#pragma once
// The trap a trap setter drops: harmless for 700 ms, then armed for 2 s, and then gone; a touch
// by the skin while it is armed captures the Vorrim. A trap that starts out "red" never arms and
// is gone after 500 ms.

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/effects/ActorEffect.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class ActorEvents_173 : public ActorEffect<shape::ActorEvents_173> {
public:
    using ActorEffect::ActorEffect;
    void init() override;

    static constexpr int SOUND = sounds::CHIME;
    // ms: from creation to arming, armed, from a capture to removal, a red trap's life.
    static constexpr int ARMING_TIME = 700, ARMED_TIME = 2000, AFTER_CAPTURE = 500, RED_LIFETIME = 500;

private:
    void arm();
    void touched(zentrel::Collision& c);
    void setReady(bool value);
};

}  // namespace scripts
