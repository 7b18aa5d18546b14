#pragma once
// "Cannot Exit Screen", which the game data knows under two behaviour ids: keeps its actor inside
// the visible screen (the camera's view, not the scene) in every step, stopping it on the axis
// where it reached an edge. The actor is simulated off screen too, so that it is brought back.

#include "behavior/GameScript.h"

namespace scripts {

class ScreenClamp {
public:
    ScreenClamp() = delete;

    // Makes the script's actor always simulated and holds it on screen from the next step on.
    static void start(zentrel::GameScript<zentrel::ActorScript>& script);

private:
    static void hold(zentrel::Actor* actor);
};

}  // namespace scripts
