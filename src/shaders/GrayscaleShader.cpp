/*
 * Replaces each pixel with its weighted brightness, written alike to red, green and blue; the
 * weights sum to 1, so white stays white.
 */
#include "shaders/GrayscaleShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

const std::string grayscaleFragment = std::string(EffectSource::mediumPrecision) + EffectSource::inputs + R"(
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    float y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    gl_FragColor = vec4(y, y, y, 1.0);
}
)";

}  // namespace

GrayscaleShader::GrayscaleShader() {
    makeModel(grayscaleFragment);
}

}  // namespace zentrel
