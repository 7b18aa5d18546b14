/*
 * Holds one palette in two forms, 0xRRGGBB integers and the same colours as "#rrggbb" text; the
 * integers carry no alpha, so Stats adds it before it writes them as bitmap pixels.
 */
#pragma once
// The colours of the performance overlay.

#include <string_view>

namespace zentrel {

class Colors {
public:
    Colors() = delete;
    static constexpr int bg = 0x000033;
    static constexpr int fps = 0xFFFF00;
    static constexpr int ms = 0x00FF00;
    static constexpr int mem = 0x00FFFF;
    static constexpr int memmax = 0xFF0070;
    static constexpr std::string_view bgCSS = "#000033";
    static constexpr std::string_view msCSS = "#00ff00";
    static constexpr std::string_view fpsCSS = "#ffff00";
    static constexpr std::string_view memCSS = "#00ffff";
    static constexpr std::string_view memmaxCSS = "#ff0070";
};

}  // namespace zentrel
