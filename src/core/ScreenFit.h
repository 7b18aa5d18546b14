#pragma once
// Fitting the game's logical screen onto a window or monitor: the root object's scale, position
// and scroll rectangle, and the asset scale. Pure arithmetic over the manifest's settings and the
// screen's answers, so every algorithm can be checked without a window.

#include <string>
#include <vector>

namespace zentrel {

// The project manifest's values the fitting reads, and writes back (stageWidth/Height may end
// with a new logical size; scaleToFit1/2 are swapped on a widescreen).
struct FitSettings {
    int stageWidth = 864;
    int stageHeight = 480;
    bool landscape = true;
    bool stretchToFit = false;
    bool scaleToFit1 = true;
    bool scaleToFit2 = false;
    bool scaleToFit3 = false;
    double maxScale = 1.0;
    double gameScale = 1.0;
    std::string gameImageBase = "1x";
};

// What the platform tells about the display.
struct ScreenInfo {
    int stageWidth = 0;   // the window's stage, in pixels
    int stageHeight = 0;
    double resolutionX = 0;  // the monitor
    double resolutionY = 0;
    double dpi = 96;
};

// The device-size flags; set by a matching screen, never cleared.
struct DeviceFlags {
    bool isStandardIOS = false;
    bool isExtendedIOS = false;
    bool isIPhone6 = false;
    bool isIPhone6Plus = false;
    bool isTabletIOS = false;
};

struct ScreenFit {
    double scaleX = 1, scaleY = 1;  // the root's scale
    double x = 0, y = 0;            // the root's position
    double scrollWidth = 0, scrollHeight = 0;  // the root's scroll rectangle, from (0, 0)
    double SCALE = 1;               // asset scale factor
    std::string IMG_BASE = "1x";    // asset folder name
    double theoreticalScale = 0;
    std::vector<std::string> log;   // the start-up diagnostics, in order
};

// Runs the fitting. `settings` is read and updated in place as the manifest's statics are;
// `flags` accumulates the device-size flags. fullScreen is the caller's request.
ScreenFit fitScreen(FitSettings& settings, const ScreenInfo& screen, bool fullScreen, DeviceFlags& flags);

}  // namespace zentrel
