#pragma once
// What the engine core and the timed tasks use of an actor: whether it lives, whether it is
// paused, the pause switch (which acts only for actors of a pausable type), its group, its layer,
// its box and the display object the layers hold. The actor class of the actors subsystem
// implements it.

#include <memory>

namespace platform {
class DisplayObject;
}

namespace zentrel {

class Actor;

class ActorBase {
public:
    virtual ~ActorBase() = default;
    virtual bool isAlive() const = 0;
    virtual bool isPaused() const = 0;
    virtual void pause() = 0;
    virtual void unpause() = 0;
    // The collision group the actor belongs to.
    virtual int getGroupID() const = 0;
    // Places the actor at (x, y) scene pixels.
    virtual void setLocation(double x, double y) = 0;
    // The display object that a layer's actor container holds (the actor itself).
    virtual std::shared_ptr<platform::DisplayObject> getDisplayObject() = 0;
    // The actor itself when it is one; cheaper than a cast in the per-step passes.
    virtual Actor* asActor() { return nullptr; }

    // The id of the layer the actor was put on; it may name no layer.
    int layerID = 0;
    // The actor's box in scene pixels: its top-left corner and its size. The camera centres on it.
    double colX = 0, colY = 0;
    double cacheWidth = 0, cacheHeight = 0;
};

}  // namespace zentrel
