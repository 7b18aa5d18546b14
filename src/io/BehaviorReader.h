#pragma once
// Reads the behaviour definitions of "assets/data/behaviors.xml" into template Behaviors.

#include <memory>

#include "io/XmlView.h"
#include "models/Behavior.h"

namespace zentrel {

class BehaviorReader {
public:
    static std::unique_ptr<Behavior> readBehavior(const XmlView& xml);
    // hidden forces the attribute hidden ("hidden" is then not read).
    static Attribute readAttribute(const XmlView& xml, bool hidden);
};

}  // namespace zentrel
