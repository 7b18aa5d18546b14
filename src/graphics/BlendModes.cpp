/*
 * Translates blend names to platform modes through a fixed table, and modes back to text through
 * the platform's own names. The two directions use different letter case, so a result of nameOf is
 * not a key for get.
 */
#include "graphics/BlendModes.h"

namespace zentrel {

using platform::BlendMode;

const std::map<std::string, BlendMode, std::less<>>& BlendModes::stringBlendMap() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::map<std::string, BlendMode, std::less<>> map = {
        {"add", BlendMode::ADD},           {"alpha", BlendMode::ALPHA},
        {"darken", BlendMode::DARKEN},     {"difference", BlendMode::DIFFERENCE},
        {"erase", BlendMode::ERASE},       {"hardlight", BlendMode::HARDLIGHT},
        {"invert", BlendMode::INVERT},     {"lighten", BlendMode::LIGHTEN},
        {"multiply", BlendMode::MULTIPLY}, {"normal", BlendMode::NORMAL},
        {"overlay", BlendMode::OVERLAY},   {"screen", BlendMode::SCREEN},
        {"subtract", BlendMode::SUBTRACT},
    };
    return map;
}

std::optional<BlendMode> BlendModes::get(std::string_view blendName) {
    const auto& map = stringBlendMap();
    // The std::less<> comparator lets find take the string_view without building a string.
    auto it = map.find(blendName);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

std::string BlendModes::nameOf(std::optional<BlendMode> mode) {
    return mode ? std::string(platform::toString(*mode)) : std::string("null");
}

}  // namespace zentrel
