/*
 * Reports an error on stderr first, so the text survives even when no box can open.
 */
#include "platform/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Stage.h"

namespace platform {

bool isHeadless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver until its video subsystem is initialised; the environment's request then
    // stands in.
    if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset.
    return !(x11 && *x11) && !(wayland && *wayland);
}

bool showErrorBox(const std::string& text) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    std::fflush(stderr);
    if (isHeadless()) return false;
    SDL_Window* parent =
        Stage::current() ? static_cast<SDL_Window*>(Stage::current()->nativeWindow()) : nullptr;
    // SDL returns 0 on success, so a box that failed to open gives false.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), parent) == 0;
}

}  // namespace platform
