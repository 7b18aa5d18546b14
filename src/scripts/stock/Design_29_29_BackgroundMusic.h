#pragma once
// Starts its scene's music when the scene starts: loops "Music to Play" on the sound channel
// "Channel", stopping what plays there first unless told not to. It does not look at the
// player's music option.

#include <string>

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_29_29_BackgroundMusic : public shape::Design_29_29_BackgroundMusic {
public:
    void init() override;

private:
    // "Background Music" of scene 24 "level 1", as the log names this behaviour.
    std::string where() const;
};

}  // namespace scripts
