#pragma once
// "attach skin": keeps its actor on the monster's point ("x rock", "y rock") in every step,
// whether or not the monster is inside a boulder.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_13_13_attachskin : public shape::Design_13_13_attachskin {
public:
    using shape::Design_13_13_attachskin::Design_13_13_attachskin;
    void init() override;

private:
    void step();
    bool reported = false;  // a missing point is logged once
};

}  // namespace scripts
