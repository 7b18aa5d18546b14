#pragma once
// "4 Way Movement": drives its actor up, down, left and right at "Speed", from four controls or,
// with the controls off, from its four move events (each good for one step). With two axes held
// the axis added last wins, unless "Diagonal Stop" halts the actor; the walk and idle animations
// follow the direction.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_57_57_4WayMovement : public shape::Design_57_57_4WayMovement {
public:
    using shape::Design_57_57_4WayMovement::Design_57_57_4WayMovement;
    void init() override;

    void _customEvent_MoveUp();
    void _customEvent_MoveDown();
    void _customEvent_MoveLeft();
    void _customEvent_MoveRight();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    void step();
    void animate();
};

}  // namespace scripts
