#pragma once
// The lines that the effects' fragment programs share.

namespace zentrel::EffectSource {

// What every effect reads: the captured screen and the fragment's place on it (0..1, v = 0 at
// the bottom).
inline constexpr const char* inputs = "uniform sampler2D uImage0;\nvarying vec2 vTexCoord;\n";
// Medium float precision when compiled as OpenGL ES.
inline constexpr const char* mediumPrecision = "#ifdef GL_ES\nprecision mediump float;\n#endif\n";

}  // namespace zentrel::EffectSource
