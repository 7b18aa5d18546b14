#pragma once
// What the motion-path actuator sees of a one-dimensional path: where it starts (written when
// a tween on it begins), where it ends, and its value at an overall progress.

namespace zentrel::motion {

class IComponentPath {
public:
    virtual ~IComponentPath() = default;
    virtual double getStart() const = 0;
    virtual void setStart(double start) = 0;
    virtual double get_end() const = 0;
    virtual double calculate(double k) const = 0;
};

}  // namespace zentrel::motion
