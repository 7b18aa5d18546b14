#pragma once
// Old-photograph browns; the source alpha is kept.

#include "shaders/BasicShader.h"

namespace zentrel {

class SepiaShader : public BasicShader {
public:
    SepiaShader();
    std::string className() const override { return "SepiaShader"; }
};

}  // namespace zentrel
