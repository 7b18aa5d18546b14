/*
 * Mixes the source channels into each output channel with fixed weights. Those for red sum to
 * 1.351, so white exceeds 1 there, while blue reaches only 0.937.
 */
#include "shaders/SepiaShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

const std::string sepiaFragment = std::string(EffectSource::mediumPrecision) + EffectSource::inputs + R"(
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(0.393 * c.r + 0.769 * c.g + 0.189 * c.b, 0.349 * c.r + 0.686 * c.g + 0.168 * c.b,
                        0.272 * c.r + 0.534 * c.g + 0.131 * c.b, c.a);
}
)";

}  // namespace

SepiaShader::SepiaShader() {
    makeModel(sepiaFragment);
}

}  // namespace zentrel
