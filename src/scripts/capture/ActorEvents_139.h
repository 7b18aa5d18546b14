#pragma once
// A shot of a soldier's volley, and his second shot down: it leaves where it was fired at 100
// toward the skin and steers at 150 toward a point a little above the skin.

#include "scripts/ScriptShapes.h"
#include "scripts/capture/HomingShot.h"

namespace scripts {

class ActorEvents_139 : public HomingShot<shape::ActorEvents_139> {
public:
    explicit ActorEvents_139(zentrel::Actor* actor = nullptr);
};

}  // namespace scripts
