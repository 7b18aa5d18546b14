#pragma once
// Makes transitions by their full class name ("com.zentrel.graphics.transitions.FadeOutTransition")
// with the constructor's arguments in order, so that scene data and scripts can name every kind.
// A missing or null argument takes the constructor's default where it has one, else 0 (or the
// empty text); a display-object argument that is not one counts as none.

#include <memory>
#include <string>

#include "platform/Value.h"

namespace zentrel {

class Transition;

class TransitionFactory {
public:
    TransitionFactory() = delete;
    // Null, with a log line naming the class, for a name that is no transition.
    static std::shared_ptr<Transition> create(const std::string& className, const platform::ValueList& args);
};

}  // namespace zentrel
