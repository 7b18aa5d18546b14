#pragma once
// A game script class as the registry knows it: its registered name and how to make one.

#include <memory>
#include <string_view>

namespace zentrel {

class Actor;
class Script;

struct ScriptClass {
    std::string_view name;  // "scripts." + the class name
    // Makes a script; an actor script is given its actor, a scene script null.
    std::shared_ptr<Script> (*create)(Actor* actor);
};

}  // namespace zentrel
