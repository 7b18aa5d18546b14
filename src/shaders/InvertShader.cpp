/*
 * Subtracts red, green and blue from 1 in the fragment program, so 0.2 becomes 0.8, while alpha
 * passes through.
 */
#include "shaders/InvertShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

const std::string invertFragment = std::string(EffectSource::mediumPrecision) + EffectSource::inputs + R"(
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(1.0 - c.rgb, c.a);
}
)";

}  // namespace

InvertShader::InvertShader() {
    makeModel(invertFragment);
}

}  // namespace zentrel
