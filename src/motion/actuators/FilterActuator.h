#pragma once
// Tweens the numeric members of one filter of a display object's "filters" list, and puts the
// filter back into the list after every update.

#include <string>

#include "motion/actuators/SimpleActuator.h"

namespace zentrel::motion {

class FilterActuator : public SimpleActuator {
public:
    // The properties' "filter" chooses the filter: a class name (text; the last filter of
    // that class) or a position in the list (integer).
    FilterActuator(TweenTarget target, double duration, platform::Value properties);
    static std::shared_ptr<GenericActuator> create(const TweenTarget& target, double duration,
                                                   const platform::Value& properties);

    void apply() override;
    void initialize() override;
    void update(double now) override;

    platform::Value filter;   // null when the list holds no such filter
    std::string filterClass;  // set when chosen by class
    int filterIndex = -1;     // set when chosen by position

private:
    void putBack() const;
};

}  // namespace zentrel::motion
