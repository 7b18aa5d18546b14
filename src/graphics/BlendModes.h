#pragma once
// The blend-mode names of the game data (lower case) and the platform's blend modes.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/BlendMode.h"

namespace zentrel {

class BlendModes {
public:
    BlendModes() = delete;

    // The thirteen names the game data uses; LAYER has no name here.
    static const std::map<std::string, platform::BlendMode, std::less<>>& stringBlendMap();
    // Exact, case-sensitive lookup: "ADD", "Add" or an unknown name give none.
    static std::optional<platform::BlendMode> get(std::string_view blendName);
    // The mode's upper-case name, "null" for none: the text drawers compare blend names with.
    static std::string nameOf(std::optional<platform::BlendMode> mode);
};

}  // namespace zentrel
