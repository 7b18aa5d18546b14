#pragma once
// One tweened property: where it is written and the straight line it moves along.

#include <string>

#include "motion/TweenTarget.h"

namespace zentrel::motion {

struct PropertyDetails {
    PropertyDetails(TweenTarget target, std::string propertyName, double start, double change,
                    bool isField = true)
        : change(change),
          isField(isField),
          propertyName(std::move(propertyName)),
          start(start),
          target(std::move(target)),
          member(this->target.resolve(this->propertyName)) {}

    double change;  // end value minus start value
    bool isField;   // written as a field of a record built at run time
    std::string propertyName;
    double start;  // the value when the tween began moving
    TweenTarget target;
    const platform::Member* member;  // the setter, resolved once; null for records
};

}  // namespace zentrel::motion
