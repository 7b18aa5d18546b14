#pragma once
// What the stock movement behaviours read from their data: control names and animation names,
// each an attribute that stays null until the data sets it. A control left unset or not defined
// by the game is never held; an animation left unset or missing from the sprite is never shown.
// Both are logged once, when the behaviour starts, naming the actor.

#include <initializer_list>
#include <string>

#include "platform/Value.h"

namespace zentrel {
class Actor;
}

namespace scripts {

class MovementData {
public:
    MovementData() = delete;

    struct Named {
        const char* attribute;        // the display name the data gives it under
        const platform::Value& name;  // the control or animation it names; null: none given
    };

    // "<behaviour> on actor ID (type T)", for log lines.
    static std::string who(const char* behaviour, const zentrel::Actor* actor);
    static void checkControls(const std::string& who, std::initializer_list<Named> controls);
    static void checkAnimations(const zentrel::Actor* actor, const std::string& who,
                                std::initializer_list<Named> animations);

    // 1 while the named control is held, else 0.
    static int key(const platform::Value& control);
    // Whether the actor shows the animation the attribute names; never for an unset one.
    static bool shows(const zentrel::Actor* actor, const platform::Value& animation);
    // Switches the actor to the animation the attribute names; an unset one changes nothing.
    static void show(zentrel::Actor* actor, const platform::Value& animation);
};

}  // namespace scripts
