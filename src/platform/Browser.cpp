/*
 * Opens web addresses in the system browser, percent-encodes text and switches the mouse pointer.
 * An address must pass the scheme test first; then an installed opener takes it, a headless run
 * logs it, and otherwise xdg-open is started with it. The opener is shared by the whole process.
 */
#include "platform/Browser.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>

#include "platform/Log.h"
#include "platform/MessageBox.h"

extern char** environ;

namespace platform {

namespace {

std::function<void(const std::string&)>& opener() {
    static std::function<void(const std::string&)> f;
    return f;
}

bool hasScheme(const std::string& address) {
    const size_t at = address.find("://");
    if (at == std::string::npos || at == 0) return false;
    for (size_t i = 0; i < at; ++i) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // non-ASCII bytes.
        const auto c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::isalpha(static_cast<unsigned char>(address[0])) != 0;
}

void spawnBrowser(const std::string& address) {
    // xdg-open hands the address to the browser and returns, so waiting for it is brief.
    pid_t pid = 0;
    std::string program = "xdg-open";
    // The address is a single argument and no shell runs, so characters such as & and spaces need
    // no quoting.
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        trace("Could not start xdg-open for " + address);
        return;
    }
    int status = 0;
    // Collects the finished child, which would otherwise remain as a zombie process.
    waitpid(pid, &status, 0);
}

}  // namespace

void setURLOpener(std::function<void(const std::string&)> f) {
    opener() = std::move(f);
}

void openURL(const std::string& address) {
    if (!hasScheme(address)) {
        trace("Not opening \"" + address + "\": it is not an address with a scheme.");
        return;
    }
    if (opener()) {
        opener()(address);
        return;
    }
    if (isHeadless()) {
        trace("Open URL: " + address);
        return;
    }
    spawnBrowser(address);
}

std::string urlEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero; a space becomes
            // %20.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

void showCursor(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
