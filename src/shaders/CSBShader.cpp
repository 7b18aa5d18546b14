/*
 * Adjusts the screen's colours with three factors held as uniforms of one pass. The constructor
 * and the setters write the same uniforms, and `create` is a shortcut that changes one factor and
 * leaves the others neutral.
 */
#include "shaders/CSBShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

// The order matters: with brightness 1.5 and contrast 2, a grey of 0.4 becomes 0.6 and then 0.7,
// while contrast first would give 0.45. Saturation 0 leaves only the intensity, contrast 0 a flat
// mid grey, and factors above 1 push colours away from those points.
const std::string csbFragment = std::string(EffectSource::inputs) + R"(
uniform float contrast;
uniform float brightness;
uniform float saturation;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    vec3 p = c.rgb * brightness;
    float i = 0.2125 * p.r + 0.7154 * p.g + 0.0721 * p.b;
    vec3 s = mix(vec3(i, i, i), p, saturation);
    gl_FragColor = vec4(mix(vec3(0.5, 0.5, 0.5), s, contrast), 1.0);
}
)";

}  // namespace

CSBShader::CSBShader(double contrast, double brightness, double saturation) {
    makeModel(csbFragment);
    setContrast(contrast);
    setBrightness(brightness);
    setSaturation(saturation);
}

void CSBShader::setContrast(double value) {
    setProperty("contrast", value);
}

void CSBShader::setBrightness(double value) {
    setProperty("brightness", value);
}

void CSBShader::setSaturation(double value) {
    setProperty("saturation", value);
}

// The value's place follows the constructor's order of contrast, brightness, saturation:
// "saturation" with 0 builds (1, 1, 0), a grey picture. With neither argument the colours stay
// unchanged.
std::shared_ptr<CSBShader> CSBShader::create(const std::optional<std::string>& name,
                                             std::optional<double> value) {
    const double v = value.value_or(1.0);
    const std::string which = name.value_or("contrast");
    if (which == "contrast") return std::make_shared<CSBShader>(v, 1.0, 1.0);
    if (which == "saturation") return std::make_shared<CSBShader>(1.0, 1.0, v);
    return std::make_shared<CSBShader>(1.0, v, 1.0);
}

const platform::MemberTable& CSBShader::members() {
    static const platform::MemberTable table(
        BasicShader::members(), {
                                    platform::operation<&CSBShader::setContrast>("setContrast"),
                                    platform::operation<&CSBShader::setBrightness>("setBrightness"),
                                    platform::operation<&CSBShader::setSaturation>("setSaturation"),
                                });
    return table;
}

}  // namespace zentrel
