#pragma once
// The first shot a soldier fires straight down: it leaves his rifle at rest and steers at 100.

#include "scripts/ScriptShapes.h"
#include "scripts/capture/HomingShot.h"

namespace scripts {

class ActorEvents_167 : public HomingShot<shape::ActorEvents_167> {
public:
    explicit ActorEvents_167(zentrel::Actor* actor = nullptr);
};

}  // namespace scripts
