#pragma once
// "devoured Copy", on the soldiers: the monster devours a soldier it comes within reach of,
// unless it is below him (then the soldier is told to shoot down) or captured; a boulder
// crushes one it falls on. A devour freezes the whole game for a moment.

#include "scripts/ScriptShapes.h"
#include "scripts/intruders/LyingBody.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class Design_165_165 : public shape::Design_165_165 {
public:
    using shape::Design_165_165::Design_165_165;

    void init() override;

    static constexpr const char* ARCHAEOLOGIST_PATROL = "Back and Forth Horizontally";
    static constexpr const char* SOLDIER_PATROL = "Back and Forth Horizontally soldier";

private:
    void step();
    void devour();
    void crushFromAbove(zentrel::Collision& c);
    void markDead();

    LyingBody lying;  // what his death leaves
};

}  // namespace scripts
