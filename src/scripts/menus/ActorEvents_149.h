#pragma once
// The pause menu's resume button: pressed and released, it shows itself pressed once more and,
// 100 ms later, asks whichever menu is open to close.

#include "scripts/ScriptShapes.h"
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_149 : public MenuButton<shape::ActorEvents_149> {
public:
    using MenuButton::MenuButton;
    void init() override;
};

}  // namespace scripts
