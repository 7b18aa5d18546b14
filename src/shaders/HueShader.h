#pragma once
// Turns every colour about the grey axis in YIQ space by `hue` radians; greys stay grey.

#include "shaders/BasicShader.h"

namespace zentrel {

class HueShader : public BasicShader {
public:
    explicit HueShader(double hue = 0.0, bool degrees = true);
    virtual void setHue(double value, bool degrees = true);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "HueShader"; }

private:
    platform::Value setHueByName(const platform::ValueList& args);
};

}  // namespace zentrel
