#pragma once
// Black bands `scale` pixel rows high, every second one from the bottom row up.

#include "shaders/BasicShader.h"

namespace zentrel {

class ScanlineShader : public BasicShader {
public:
    explicit ScanlineShader(double scale = 1.0);
    virtual void setScale(double value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "ScanlineShader"; }
};

}  // namespace zentrel
