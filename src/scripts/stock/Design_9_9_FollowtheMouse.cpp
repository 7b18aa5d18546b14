#include "scripts/stock/Design_9_9_FollowtheMouse.h"

#include "scripts/vorrim/Steering.h"

namespace scripts {

void Design_9_9_FollowtheMouse::init() {
    if (actor) Steering::start(*this, [this] { step(); });
}

void Design_9_9_FollowtheMouse::step() {
    // The pointer is a screen position; the camera's offset makes it a scene position.
    Steering::aim(*this, getScreenX() + getMouseX() - actor->getXCenter(),
                  getScreenY() + getMouseY() - actor->getYCenter());
    Steering::steer(*this);
}

}  // namespace scripts
