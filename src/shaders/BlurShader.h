#pragma once
// A nine-tap blur along (dirx, diry), taps `radius` pixels apart (of the width on both axes);
// opaque.

#include "shaders/BasicShader.h"

namespace zentrel {

class BlurShader : public BasicShader {
public:
    explicit BlurShader(double radius = 2.0, double dirx = 1.0, double diry = 1.0);
    virtual void setRadius(double value);
    virtual void setDirectionX(double value);
    virtual void setDirectionY(double value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "BlurShader"; }
};

}  // namespace zentrel
