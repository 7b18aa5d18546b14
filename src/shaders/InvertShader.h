#pragma once
// Each colour channel turned over (1 - c); the source alpha is kept.

#include "shaders/BasicShader.h"

namespace zentrel {

class InvertShader : public BasicShader {
public:
    InvertShader();
    std::string className() const override { return "InvertShader"; }
};

}  // namespace zentrel
