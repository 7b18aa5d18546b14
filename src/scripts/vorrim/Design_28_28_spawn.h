#pragma once
// "spawn": opens each level with its overlay actor and places the monster on the first release of
// the mouse over a ground tile.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_28_28_spawn : public shape::Design_28_28_spawn {
public:
    using shape::Design_28_28_spawn::Design_28_28_spawn;
    void init() override;

    // The light mask (from actor type 80) and its displayable copy, and the darkness image
    // with the light hole and its display, shown for 300 ms after the spawn.
    Image _LightImage;
    AttachedImage _StoredLight;
    Image _BaseImage;
    AttachedImage _BaseInstance;

private:
    void released();
    void spawnActors(double mx, double my);
    void flashDarkness(double mx, double my);
};

}  // namespace scripts
