#pragma once
// Blends the screen towards one colour by `amount` (0 keeps it, 1 paints it flat); opaque.

#include "shaders/BasicShader.h"

namespace zentrel {

class TintShader : public BasicShader {
public:
    explicit TintShader(int color = 0, double amount = 1.0);
    virtual void setAmount(double value);
    virtual void setColor(int color);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "TintShader"; }
};

}  // namespace zentrel
