#pragma once
// The pause menu's sound button: switches "sound on", which every script reads before it plays
// an effect.

#include "scripts/ScriptShapes.h"
#include "scripts/menus/OptionButton.h"

namespace scripts {

class ActorEvents_161 : public OptionButton<shape::ActorEvents_161> {
public:
    using OptionButton::OptionButton;
    void init() override;

protected:
    const char* option() const override { return "sound on"; }
};

}  // namespace scripts
