#pragma once
// A particle of the skins' trail: it flies along the skin's angle at a tenth of the skin's
// speed, red while the Vorrim rages, fades out in a second and is gone after 1.7 s.

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_137 : public shape::ActorEvents_137 {
public:
    using shape::ActorEvents_137::ActorEvents_137;
    void init() override;

    static constexpr double LIFE = 1700;       // ms
    static constexpr double FADE_STEPS = 100;  // steps from opaque to clear, a hundredth each
    static constexpr double SPEED_SHARE = 10;  // the skin's speed divided by this
    static constexpr int RAGE_TINT = 0xCC0000;
    static constexpr double RAGE_TINT_AMOUNT = 0.75;
};

}  // namespace scripts
