#pragma once
// "Face the Mouse": turns its actor toward the pointer in every step; "Facing" is the direction,
// in degrees, that the actor's picture faces at angle 0 (-90: up). While the pointer is within
// 2 pixels of the actor's centre sideways, the actor keeps its angle.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_12_12_FacetheMouse : public shape::Design_12_12_FacetheMouse {
public:
    using shape::Design_12_12_FacetheMouse::Design_12_12_FacetheMouse;
    void init() override;

private:
    void step();
};

}  // namespace scripts
