/*
 * Blacks out every second band of rows in the fragment program and lets the picture through in the
 * others. The band height is a uniform, set through setScale by the constructor and by name alike.
 */
#include "shaders/ScanlineShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

// With a scale of 2, row 5 falls in band 2, which is even and black, while row 7 falls in band 3
// and shows.
const std::string scanlineFragment = std::string(EffectSource::mediumPrecision) + EffectSource::inputs + R"(
uniform float scale;
uniform vec2 uResolution;
void main() {
    float band = floor(vTexCoord.y * uResolution.y / scale);
    if (mod(band, 2.0) == 0.0)
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    else
        gl_FragColor = texture2D(uImage0, vTexCoord);
}
)";

}  // namespace

ScanlineShader::ScanlineShader(double scale) {
    makeModel(scanlineFragment);
    setScale(scale);
}

void ScanlineShader::setScale(double value) {
    setProperty("scale", value);
}

const platform::MemberTable& ScanlineShader::members() {
    static const platform::MemberTable table(BasicShader::members(),
                                             {
                                                 platform::operation<&ScanlineShader::setScale>("setScale"),
                                             });
    return table;
}

}  // namespace zentrel
