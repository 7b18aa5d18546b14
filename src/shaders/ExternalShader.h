#pragma once
// An effect read from a shader file under "assets/data/": a ".glslx" document or a plain
// fragment program.

#include <string>

#include "shaders/BasicShader.h"

namespace zentrel {

class ExternalShader : public BasicShader {
public:
    // path: below the data folder.
    explicit ExternalShader(const std::string& path);
    std::string className() const override { return "ExternalShader"; }
};

}  // namespace zentrel
