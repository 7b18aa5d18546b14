#pragma once
// Brightness, then saturation (0.2125, 0.7154, 0.0721 intensity), then contrast about
// mid grey; opaque. All three at 1 leave the colour as it is.

#include <memory>
#include <optional>
#include <string>

#include "shaders/BasicShader.h"

namespace zentrel {

class CSBShader : public BasicShader {
public:
    explicit CSBShader(double contrast = 1.0, double brightness = 1.0, double saturation = 1.0);
    virtual void setContrast(double value);
    virtual void setBrightness(double value);
    virtual void setSaturation(double value);
    // One setting given, the other two at 1: "contrast" (also for no name), "saturation", and any
    // other name the brightness. No value counts as 1.
    static std::shared_ptr<CSBShader> create(const std::optional<std::string>& name,
                                             std::optional<double> value = std::nullopt);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "CSBShader"; }
};

}  // namespace zentrel
