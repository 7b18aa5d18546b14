#pragma once
// The live actors of an actor type, as the game's rules count them: present, not dead and not
// recycled. A copy, so the caller may recycle or create actors while it walks them.

#include <vector>

#include "actors/Actor.h"
#include "behavior/Script.h"

namespace scripts {

class LiveActors {
public:
    static bool isLive(const zentrel::Actor* a) { return a && !a->dead && !a->recycled; }

    static std::vector<zentrel::Actor*> ofType(int typeID) {
        std::vector<zentrel::Actor*> out;
        zentrel::ActorType* type = zentrel::Script::getActorType(typeID);
        if (!type) return out;
        for (zentrel::Actor* a : zentrel::Script::getActorsOfType(type))
            if (isLive(a)) out.push_back(a);
        return out;
    }
};

}  // namespace scripts
