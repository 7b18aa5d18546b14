#pragma once
// Sharpens against the four nearest pixels (one pixel's width apart on both axes); opaque.

#include "shaders/BasicShader.h"

namespace zentrel {

class SharpenShader : public BasicShader {
public:
    explicit SharpenShader(double amount = 2.0);
    virtual void setAmount(double value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "SharpenShader"; }
};

}  // namespace zentrel
