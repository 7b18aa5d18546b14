#pragma once
// "2 Way Horizontal Movement": drives its actor left and right at "Speed", from two controls or,
// with the controls off, from its two move events (each good for one step); it may hold the
// actor on the line it started on, and shows the walk or idle animation of the side it faces.

#include "scripts/stock/TwoWayMovement.h"

namespace scripts {

class Design_62_62_2WayHorizontalMovement
    : public TwoWayMovement<shape::Design_62_62_2WayHorizontalMovement> {
public:
    using TwoWayMovement::TwoWayMovement;
    void init() override;

private:
    void step();
};

}  // namespace scripts
