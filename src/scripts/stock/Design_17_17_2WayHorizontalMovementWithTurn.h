#pragma once
// "2 Way Horizontal Movement With Turn": the horizontal movement with a turn animation between
// facing one side and the other (which may hold the actor still while it plays), and a
// randomizer that every 4 seconds may send the behaviour one of its own move events. With the
// controls off, the actor keeps whatever sideways speed it has.

#include "scripts/stock/TwoWayMovement.h"

namespace scripts {

class Design_17_17_2WayHorizontalMovementWithTurn
    : public TwoWayMovement<shape::Design_17_17_2WayHorizontalMovementWithTurn> {
public:
    using TwoWayMovement::TwoWayMovement;
    void init() override;

    // The display name it sends its own move events to.
    static constexpr const char* NAME = "2 Way Horizontal Movement With Turn";
    static constexpr double RANDOMIZER_MS = 4000;

private:
    void step();
    void animate();
    void randomize();
};

}  // namespace scripts
