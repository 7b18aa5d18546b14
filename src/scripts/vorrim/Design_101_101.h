#pragma once
// "Design 101": an actor that trails the monster like one of its bodies, in a hue of its own. It
// chases the monster's point ("x rock", "y rock") and sits on it while the monster is inside a
// boulder.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_101_101 : public shape::Design_101_101 {
public:
    using shape::Design_101_101::Design_101_101;
    void init() override;

private:
    void step();
};

}  // namespace scripts
