/*
 * Rotates colour in YIQ space: the fragment program splits each pixel into brightness and a chroma
 * vector, adds `hue` to the vector's angle and converts back. The uniform holds radians, so
 * degrees are converted on the way in. The constructor and the by-name call both end in the same
 * setter.
 */
#include "shaders/HueShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

constexpr double PI = 3.141592653589793;

const std::string hueFragment = std::string(EffectSource::inputs) + R"(
uniform float hue;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    float y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    float i = 0.595716 * c.r - 0.274453 * c.g - 0.321263 * c.b;
    float q = 0.211456 * c.r - 0.522591 * c.g + 0.311135 * c.b;
    float chroma = sqrt(i * i + q * q);
    // A grey has no chroma and no angle (atan(0, 0) is undefined).
    float angle = (chroma > 0.0 ? atan(q, i) : 0.0) + hue;
    float i2 = chroma * cos(angle);
    float q2 = chroma * sin(angle);
    gl_FragColor = vec4(y + 0.9563 * i2 + 0.6210 * q2, y - 0.2721 * i2 - 0.6474 * q2,
                        y - 1.1070 * i2 + 1.7046 * q2, 1.0);
}
)";

}  // namespace

HueShader::HueShader(double hue, bool degrees) {
    makeModel(hueFragment);
    // Converted here once; setHue then takes radians.
    setHue(degrees ? hue * PI / 180 : hue, false);
}

void HueShader::setHue(double value, bool degrees) {
    setProperty("hue", degrees ? value * PI / 180 : value);
}

// The flag counts as true when it is missing or null, so a call with 180 alone stores about
// 3.14159, while 180 with false is stored unconverted. No arguments at all means a hue of 0.
platform::Value HueShader::setHueByName(const platform::ValueList& args) {
    const double value = args.empty() ? 0.0 : args[0].asFloat(0.0);
    setHue(value, args.size() < 2 || args[1].isNull() || args[1].asBool(true));
    return {};
}

const platform::MemberTable& HueShader::members() {
    static const platform::MemberTable table(BasicShader::members(),
                                             {
                                                 platform::method<&HueShader::setHueByName>("setHue"),
                                             });
    return table;
}

}  // namespace zentrel
