/*
 * Builds an effect from a file; `false` marks the text as a path, not program source.
 */
#include "shaders/ExternalShader.h"

namespace zentrel {

ExternalShader::ExternalShader(const std::string& path) {
    makeModel("assets/data/" + path, false);
}

}  // namespace zentrel
