#pragma once
// The cursor: an actor in place of the system pointer, following the mouse, that shows a placing
// arrow while the left button is down. An arrow the teleport statue set stays as it is.

#include <string>

#include "scripts/ScriptShapes.h"

namespace scripts {

class ActorEvents_76 : public shape::ActorEvents_76 {
public:
    using shape::ActorEvents_76::ActorEvents_76;
    void init() override;

private:
    void step();
    // Every live cursor, this one and any other, shows `animation` unless it shows the teleport
    // arrow.
    static void showOnEveryCursor(const std::string& animation);
};

}  // namespace scripts
