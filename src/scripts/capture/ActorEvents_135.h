#pragma once
// The capture marker, placed where the Vorrim was caught: it earns "ACH_5" and starts the level
// again after 1100 ms, fading out and in over a second each.

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_135 : public shape::ActorEvents_135 {
public:
    using shape::ActorEvents_135::ActorEvents_135;
    void init() override;

    static constexpr int RELOAD_DELAY = 1100;  // ms
    static constexpr double FADE = 1.0;        // s, out and in
};

}  // namespace scripts
