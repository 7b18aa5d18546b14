#pragma once
// "devoured", on the archaeologists: the monster devours an archaeologist that it comes within
// reach of, and a boulder crushes one it falls on or, moving, runs into from the side. Each kill
// plays its show, keeps the level's counts and, for the last archaeologist, darkens the scene
// around him.

#include "behavior/Script.h"
#include "scripts/ScriptShapes.h"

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

    // Horizontal and vertical reach of the monster around an archaeologist, beyond the extra
    // extent of the boulder that holds it.
    static constexpr double REACH = 33;

private:
    bool withinReach() const;
    void devour();
    void crushFromAbove(zentrel::Collision& c);
    void crushFromSide(zentrel::Collision& c, bool left);
    void showLastKillOverlay();
    void markDevoured();
};

}  // namespace scripts
