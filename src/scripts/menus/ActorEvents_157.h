#pragma once
// The pause menu's full-screen button: switches "fullscreen" and the window's mode with it. It
// never reads the window's mode: the two agree as long as nothing else changes the mode.

#include "scripts/ScriptShapes.h"
#include "scripts/menus/OptionButton.h"

namespace scripts {

class ActorEvents_157 : public OptionButton<shape::ActorEvents_157> {
public:
    using OptionButton::OptionButton;
    void init() override;

protected:
    const char* option() const override { return "fullscreen"; }
    void switched(bool on) override;
};

}  // namespace scripts
