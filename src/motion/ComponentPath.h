#pragma once
// A one-dimensional motion path: pieces walked in order, each covering a share of the overall
// progress in proportion to its strength; the first starts at start, each next where the one
// before ended.

#include <memory>
#include <vector>

#include "motion/BezierPath.h"
#include "motion/IComponentPath.h"
#include "platform/Members.h"

namespace zentrel::motion {

class ComponentPath : public platform::MemberObject, public IComponentPath {
public:
    // The path keeps the piece; whoever built it may share it.
    void addPath(std::shared_ptr<BezierPath> path);
    double calculate(double k) const override;
    double get_end() const override;
    double getStart() const override { return start; }
    void setStart(double s) override { start = s; }

    double start = 0;
    std::vector<std::shared_ptr<BezierPath>> paths;
    double totalStrength = 0;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "motion.ComponentPath"; }
};

}  // namespace zentrel::motion
