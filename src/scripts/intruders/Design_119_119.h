#pragma once
// The fall-out counter: an intruder that leaves the scene by its left, right or bottom edge is
// taken out of play a second later and counted off "deaths", as dealt with, unless a crush has
// counted it already; the first side edge it passes earns "ACH_8". One pushed above the top is
// held there instead.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_119_119 : public shape::Design_119_119 {
public:
    using shape::Design_119_119::Design_119_119;
    void init() override;

private:
    void step();
    // Out of play in a second, one death less. Every step out schedules one; the first to run
    // recycles the actor and the others, bound to it, are dropped, so it counts once.
    void countOut();
    // True when its patrol has it dead already: a crush counts its death at once.
    static bool countedAlready(zentrel::Actor* a);

    bool leftBySide = false;  // "ACH_8" asked for in this life
};

}  // namespace scripts
