/*
 * Looks each given name up in the actor's animation map and logs the missing ones, changing
 * nothing on the actor.
 */
#include "scripts/intruders/AnimationNames.h"

#include "actors/Actor.h"
#include "platform/Log.h"

namespace scripts {

void AnimationNames::check(const zentrel::Actor* actor, const std::string& who,
                           std::initializer_list<Named> names) {
    if (!actor) return;
    for (const Named& n : names) {
        if (n.name.empty()) continue;
        const auto* found = actor->animationMap.find(n.name);
        // An entry that is there but null counts as lacking too.
        if (!found || !*found)
            platform::trace(who + ": \"" + n.attribute + "\" names the animation \"" + n.name +
                            "\", which its sprite lacks; it keeps the one it shows");
    }
}

}  // namespace scripts
