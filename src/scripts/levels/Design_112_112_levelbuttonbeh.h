#pragma once
// A hub button that stands for a level: it shows the level's entry in "level status", unlocks
// the level once one of its unlocker levels is solved or skipped, and opens the level's scene
// when clicked (unless the level is locked).

#include "scripts/ScriptShapes.h"
#include "scripts/levels/LevelButton.h"

namespace scripts {

class Design_112_112_levelbuttonbeh : public LevelButton<shape::Design_112_112_levelbuttonbeh> {
public:
    using LevelButton::LevelButton;
    void init() override;
};

}  // namespace scripts
