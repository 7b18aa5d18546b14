/*
 * Declares a pass without parameters: its whole effect is one fixed fragment program, handed over
 * at construction.
 */
#pragma once
// Luma grey (0.299, 0.587, 0.114); opaque.

#include "shaders/BasicShader.h"

namespace zentrel {

class GrayscaleShader : public BasicShader {
public:
    GrayscaleShader();
    std::string className() const override { return "GrayscaleShader"; }
};

}  // namespace zentrel
