#pragma once
// The full-screen shape a transition puts on the engine's transition layer: a platform Shape
// (whose opacity and visibility the tween library moves by their display-object names).

#include <memory>
#include <string>

#include "platform/Shape.h"

namespace zentrel {

class TransitionShape : public platform::Shape {
public:
    std::string className() const override { return "TransitionShape"; }
};

}  // namespace zentrel
