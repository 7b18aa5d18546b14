#pragma once
// The system browser and the mouse pointer.

#include <functional>
#include <string>

namespace platform {

// Opens the address in the system's browser (xdg-open, not waited for); headless runs only log
// the address. An address that does not start with a letter and "://" is refused with a log line.
void openURL(const std::string& address);
// Replaces what openURL does (tests); an empty function restores it.
void setURLOpener(std::function<void(const std::string&)> opener);

// Percent-encoding of every byte but letters, digits and "-_.~".
std::string urlEncode(const std::string& text);

// Shows or hides the system mouse pointer over the window.
void showCursor(bool visible);

}  // namespace platform
