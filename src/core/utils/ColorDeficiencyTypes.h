#pragma once
// Kinds of colour-vision deficiency that ColorMatrix::applyColorDeficiency simulates.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel {

enum class ColorDeficiencyTypes : int32_t {
    Protanopia,
    Protanomaly,
    Deuteranopia,
    Deuteranomaly,
    Tritanopia,
    Tritanomaly,
    Achromatopsia,
    Achromatomaly,
};

// "ColorDeficiencyTypes.Protanopia" and so on; an unknown ordinal gives the bare ordinal.
std::string toString(ColorDeficiencyTypes type);
// The value of that name ("Protanopia"), none for any other text.
std::optional<ColorDeficiencyTypes> colorDeficiencyByName(std::string_view name);

}  // namespace zentrel
