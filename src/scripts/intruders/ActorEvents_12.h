#pragma once
// The archaeologists' event script: "ACH_4" for three quick deaths, asked for when "fast deaths"
// rises above 2 (not in every step it stays there).

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_12 : public shape::ActorEvents_12 {
public:
    using shape::ActorEvents_12::ActorEvents_12;
    void init() override;

    // More than this many deaths within a second earn the achievement.
    static constexpr double FAST_DEATHS = 2;

private:
    void step();
    bool earned = false;  // the condition held in the last step this archaeologist looked
};

}  // namespace scripts
