#pragma once
// Moves members along motion paths: each value of the properties record is a ComponentPath,
// and every update writes the path's value at the eased progress.

#include <vector>

#include "motion/actuators/PropertyPathDetails.h"
#include "motion/actuators/SimpleActuator.h"

namespace zentrel::motion {

class MotionPathActuator : public SimpleActuator {
public:
    using SimpleActuator::SimpleActuator;
    static std::shared_ptr<GenericActuator> create(const TweenTarget& target, double duration,
                                                   const platform::Value& properties);

    // Writes the end of every path.
    void apply() override;
    // Starts every path at the member's current value.
    void initialize() override;
    void update(double now) override;

    std::vector<PropertyPathDetails> pathDetails;
};

}  // namespace zentrel::motion
