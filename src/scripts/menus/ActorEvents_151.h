#pragma once
// The pause menu's save-and-quit button: released over it, the whole game state is saved as
// "mySave" (a level's own keys of the moment included) and the program ends, whether the save
// was written or not.

#include "scripts/ScriptShapes.h"
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_151 : public MenuButton<shape::ActorEvents_151> {
public:
    using MenuButton::MenuButton;
    void init() override;
};

}  // namespace scripts
