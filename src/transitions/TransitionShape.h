#pragma once
// The full-screen shape a transition puts on the engine's transition layer: a platform Shape
// whose opacity and visibility the tween library can move by name.

#include <memory>
#include <string>

#include "platform/Members.h"
#include "platform/Shape.h"

namespace zentrel {

class TransitionShape : public platform::Shape {
public:
    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "TransitionShape"; }
};

}  // namespace zentrel
