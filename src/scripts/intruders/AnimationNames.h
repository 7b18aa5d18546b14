#pragma once
// The animation names a behaviour's data gives its actor, checked once when it starts: a name
// the actor's sprite lacks is logged, naming the actor; switching to it later changes nothing.

#include <initializer_list>
#include <string>

namespace zentrel {
class Actor;
}

namespace scripts {

class AnimationNames {
public:
    AnimationNames() = delete;

    struct Named {
        const char* attribute;    // the display name the data gives it under
        const std::string& name;  // the animation it names; empty: none given
    };
    static void check(const zentrel::Actor* actor, const std::string& who,
                      std::initializer_list<Named> names);
};

}  // namespace scripts
