#pragma once
// The base of scripts attached to a scene.

#include "behavior/Script.h"

namespace zentrel {

class SceneScript : public Script {
public:
    std::string className() const override { return "SceneScript"; }
};

}  // namespace zentrel
