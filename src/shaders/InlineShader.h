#pragma once
// An effect whose fragment program is the caller's text, with the pass's standard inputs.

#include <string>

#include "shaders/BasicShader.h"

namespace zentrel {

class InlineShader : public BasicShader {
public:
    explicit InlineShader(const std::string& source);
    std::string className() const override { return "InlineShader"; }
};

}  // namespace zentrel
