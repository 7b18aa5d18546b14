#pragma once
// The actor a script passed as an argument.

#include <cstddef>

#include "actors/Actor.h"
#include "platform/Value.h"

namespace zentrel {

// The actor at args[i]; null when there is none or it is no actor.
inline Actor* actorArg(const platform::ValueList& args, size_t i) {
    return i < args.size() ? dynamic_cast<Actor*>(args[i].objectRef().get()) : nullptr;
}

}  // namespace zentrel
