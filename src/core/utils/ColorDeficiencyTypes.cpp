/*
 * Maps the deficiency kinds to their names and back through one table indexed by ordinal.
 */
#include "core/utils/ColorDeficiencyTypes.h"

#include <array>

namespace zentrel {

namespace {
// The order must match the enum, since both directions use the array position as the enum value.
constexpr std::array<std::string_view, 8> names = {
    "Protanopia", "Protanomaly", "Deuteranopia",  "Deuteranomaly",
    "Tritanopia", "Tritanomaly", "Achromatopsia", "Achromatomaly",
};
}

std::string toString(ColorDeficiencyTypes type) {
    const auto ordinal = static_cast<int32_t>(type);
    // Checked before indexing, because a cast can produce an enum value outside the table.
    if (ordinal < 0 || ordinal >= static_cast<int32_t>(names.size())) {
        return "ColorDeficiencyTypes." + std::to_string(ordinal);
    }
    return "ColorDeficiencyTypes." + std::string(names[static_cast<size_t>(ordinal)]);
}

std::optional<ColorDeficiencyTypes> colorDeficiencyByName(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<ColorDeficiencyTypes>(i);
    }
    return std::nullopt;
}

}  // namespace zentrel
