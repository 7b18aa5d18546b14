#pragma once
// How a display object's pixels combine with what is below them. The renderer draws NORMAL,
// ADD, MULTIPLY, SCREEN, SUBTRACT, DARKEN, LIGHTEN, ERASE, ALPHA and INVERT with GL blend
// functions, DIFFERENCE, HARDLIGHT and OVERLAY with a shader that reads the target below;
// LAYER draws as NORMAL.

#include <string_view>

namespace platform {

enum class BlendMode {
    ADD, ALPHA, DARKEN, DIFFERENCE, ERASE, HARDLIGHT, INVERT, LAYER, LIGHTEN, MULTIPLY, NORMAL,
    OVERLAY, SCREEN, SUBTRACT
};

// The upper-case name ("ADD", "NORMAL", ...).
std::string_view toString(BlendMode mode);

}  // namespace platform
