#pragma once
// The fatal-error message box.

#include <string>

namespace platform {

// Writes `text` to stderr, then shows a modal box captioned "Error" with one OK button when a
// real display exists. Headless runs (SDL_VIDEODRIVER offscreen or dummy, or no X11/Wayland
// display) never block: the box is skipped. Returns whether a box was shown.
bool showErrorBox(const std::string& text);

// No real display: SDL_VIDEODRIVER offscreen or dummy, or no X11 or Wayland display.
bool isHeadless();

}  // namespace platform
