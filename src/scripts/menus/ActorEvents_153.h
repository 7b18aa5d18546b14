#pragma once
// The level menu's back-to-hub button: the menu's backdrop goes at the press; 100 ms after the
// release (or, during a transition, once it has played) the level runs again and crossfades to
// the hub, its progress untouched and unsaved.

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_153 : public MenuButton<shape::ActorEvents_153> {
public:
    static constexpr int HUB = scenes::HUB;

    using MenuButton::MenuButton;
    void init() override;

private:
    void toHub();
};

}  // namespace scripts
