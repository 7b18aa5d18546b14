#pragma once
// "Follow the Mouse Copy": a visible body of the monster. It chases the point the monster's
// leading actor publishes ("x rock", "y rock"), sits on it while the monster is inside a
// boulder, and answers the monster's custom events.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_61_61 : public shape::Design_61_61 {
public:
    using shape::Design_61_61::Design_61_61;
    void init() override;

    // The jaws open for 7 s.
    void _customEvent_maw();
    // The monster is caught: a capture marker where this body is, and every monster actor gone.
    void _customEvent_captured();
    // A red tint at three-quarter strength.
    void _customEvent_rage();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    // The behaviour's name, under which the spawn, the boulders and the teleporters that let the
    // monster out set its bodies' speeds, and the rage, the capture and a devour's maw reach them.
    static constexpr char NAME[] = "Follow the Mouse Copy";

private:
    void step();
};

}  // namespace scripts
