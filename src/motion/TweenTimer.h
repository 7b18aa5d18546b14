#pragma once
// The target of Actuate::timer: one number moved from 0 to 1 so that the tween's callbacks
// act as a timer.

#include "platform/Members.h"

namespace zentrel::motion {

class TweenTimer : public platform::MemberObject {
public:
    explicit TweenTimer(double progress) : progress(progress) {}
    double progress;

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(MemberObject::members(),
                                                 {
                                                     platform::field<&TweenTimer::progress>("progress"),
                                                 });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "motion.actuators.TweenTimer"; }
};

}  // namespace zentrel::motion
