#pragma once
// A hub button without an entry of its own in "level status": shown and clickable when the
// scene data marks it "unlocked" or one of its unlocker levels is solved (a skip does not
// count); it opens its scene with a slow crossfade.

#include "scripts/ScriptShapes.h"
#include "scripts/levels/LevelButton.h"

namespace scripts {

class Design_210_210 : public LevelButton<shape::Design_210_210> {
public:
    using LevelButton::LevelButton;
    void init() override;
};

}  // namespace scripts
