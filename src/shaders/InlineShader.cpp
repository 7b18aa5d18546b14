/*
 * Hands the caller's fragment text to makeModel, with nothing prepended here.
 */
#include "shaders/InlineShader.h"

namespace zentrel {

InlineShader::InlineShader(const std::string& source) {
    makeModel(source);
}

}  // namespace zentrel
