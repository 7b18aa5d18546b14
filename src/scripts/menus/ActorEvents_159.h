#pragma once
// The pause menu's music button: switches "music", and the game music with it, looping on the
// music channel as every other start of the music does, or stopped.

#include "scripts/ScriptShapes.h"
#include "scripts/menus/OptionButton.h"

namespace scripts {

class ActorEvents_159 : public OptionButton<shape::ActorEvents_159> {
public:
    using OptionButton::OptionButton;
    void init() override;

protected:
    const char* option() const override { return "music"; }
    void switched(bool on) override;
};

}  // namespace scripts
