#pragma once
// "menu screen": does nothing. The game data may attach it, so it exists under its name.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_113_113_menuscreen : public shape::Design_113_113_menuscreen {
public:
    using shape::Design_113_113_menuscreen::Design_113_113_menuscreen;
    void init() override;
};

}  // namespace scripts
