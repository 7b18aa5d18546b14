/*
 * Looks up controls and animations by the names held in a behaviour's attributes. The two checks
 * only log names that cannot work and stop nothing. So key(), shows() and show() test for a
 * missing name again on each call, through the same given() that the checks use.
 */
#include "scripts/stock/MovementData.h"

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "input/Input.h"
#include "platform/Log.h"

namespace scripts {

namespace {

// An empty string counts as unset, just like null or a value of another type; isString() comes
// first so that asString() is read only from a string.
bool given(const platform::Value& name) {
    return name.isString() && !name.asString().empty();
}

}  // namespace

std::string MovementData::who(const char* behaviour, const zentrel::Actor* actor) {
    if (!actor) return std::string("\"") + behaviour + "\" without an actor";
    return std::string("\"") + behaviour + "\" on actor " + std::to_string(actor->ID) + " (type " +
           std::to_string(actor->typeID) + ")";
}

void MovementData::checkControls(const std::string& who, std::initializer_list<Named> controls) {
    const auto& defined = zentrel::Input::getControlMap();
    for (const Named& c : controls) {
        if (!given(c.name))
            platform::trace(who + ": \"" + c.attribute + "\" names no control; it never counts as held");
        else if (defined.find(c.name.asString()) == defined.end())
            platform::trace(who + ": \"" + c.attribute + "\" names the control \"" + c.name.asString() +
                            "\", which the game does not define; it never counts as held");
    }
}

void MovementData::checkAnimations(const zentrel::Actor* actor, const std::string& who,
                                   std::initializer_list<Named> animations) {
    if (!actor) return;
    for (const Named& a : animations) {
        if (!given(a.name)) {
            platform::trace(who + ": \"" + a.attribute +
                            "\" names no animation; the actor keeps the one it shows");
            continue;
        }
        // The lookup gives a pointer to the entry, null when the name is absent; an entry that
        // itself holds null counts as missing too.
        const auto* found = actor->animationMap.find(a.name.asString());
        if (!found || !*found)
            platform::trace(who + ": \"" + a.attribute + "\" names the animation \"" + a.name.asString() +
                            "\", which its sprite lacks; the actor keeps the one it shows");
    }
}

// The int result lets a caller subtract opposite keys: right 1 minus left 1 gives 0 when both are
// held.
int MovementData::key(const platform::Value& control) {
    return given(control) && zentrel::Script::isKeyDown(control.asString()) ? 1 : 0;
}

bool MovementData::shows(const zentrel::Actor* actor, const platform::Value& animation) {
    return given(animation) && actor->getAnimation() == animation.asString();
}

void MovementData::show(zentrel::Actor* actor, const platform::Value& animation) {
    if (given(animation)) actor->setAnimation(animation.asString());
}

}  // namespace scripts
