#pragma once
// Animated film grain from gradient noise, strongest in the mid-tones; coloured only when
// `colored` is exactly 1.

#include "shaders/BasicShader.h"

namespace zentrel {

class GrainShader : public BasicShader {
public:
    explicit GrainShader(double grainAmount = 0.05, bool colored = false, double colorAmount = 0.6,
                         double grainSize = 1.6, double luminance = 1.0);
    virtual void enableColor();
    virtual void disableColor();
    virtual void setGrainAmount(double value);
    virtual void setColorAmount(double value);
    virtual void setGrainSize(double value);
    virtual void setLuminance(double value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "GrainShader"; }
};

}  // namespace zentrel
