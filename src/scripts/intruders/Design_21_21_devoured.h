#pragma once
// "devoured", on the archaeologists, the guards and the drones: the monster devours an intruder
// that it comes within reach of, and a boulder crushes one it falls on or, moving, runs into from
// the side. Each kill plays its show, keeps the level's counts and, for the last intruder,
// darkens the scene around him.

#include "behavior/Script.h"
#include "scripts/ScriptShapes.h"
#include "scripts/intruders/LyingBody.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class Design_21_21_devoured : public shape::Design_21_21_devoured {
public:
    using shape::Design_21_21_devoured::Design_21_21_devoured;

    void init() override;

    // The last-kill overlay: the light mask, its displayable copy, the darkness image and the
    // darkness on the screen.
    zentrel::Script::Image _LightImage;
    zentrel::Script::AttachedImage _StoredLight;
    zentrel::Script::Image _BaseImage;
    zentrel::Script::AttachedImage _BaseInstance;

    // The behaviours of the intruders it serves: the archaeologist's patrol, which may report his
    // death, and the minds that move a guard or a drone, which stop when it dies.
    static constexpr const char* ARCHAEOLOGIST_PATROL = "Back and Forth Horizontally";
    static constexpr const char* PATROL = "Design 53";
    static constexpr const char* WANDERER = "NPC Wander AI";

private:
    bool withinReach() const;
    void devour();
    void crushFromAbove(zentrel::Collision& c);
    void crushFromSide(zentrel::Collision& c, bool left);
    void showLastKillOverlay();
    void markDevoured();

    LyingBody lying;  // what his death leaves
};

}  // namespace scripts
