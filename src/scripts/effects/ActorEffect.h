#pragma once
// What the small effect actors share beyond their shape: taking their own actor out of play after
// a fixed time, and hiding its image.

#include <functional>
#include <utility>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"

namespace scripts {

template <class Shape>
class ActorEffect : public Shape {
public:
    using Shape::Shape;

protected:
    // After `ms` of the actor's game time, `first` runs and the actor goes back to its type's pool.
    // The task is bound to the actor, so it waits while the actor is paused and ends with it. It
    // holds the actor, never this script: the pool hands the actor out again with a new script.
    void removeAfter(int ms, std::function<void()> first = {}) {
        zentrel::Actor* self = this->actor;
        zentrel::Script::runLater(
            ms,
            [self, first = std::move(first)](zentrel::TimedTask&) {
                if (first) first();
                zentrel::Script::recycleActor(self);
            },
            self);
    }

    // The actor keeps its body, position and collisions; only its image goes.
    void hideImage() {
        if (this->actor) this->actor->disableActorDrawing();
    }
};

}  // namespace scripts
