#pragma once
// A keyboard event as the input service receives it from the stage (or builds it for a
// simulated key) and hands it on to the engine's any-key listeners.

#include <cstdint>

namespace zentrel {

struct KeyEvent {
    int32_t keyCode = 0;   // platform key code: letters 65..90, digits 48..57, arrows 37..40
    int32_t charCode = 0;  // character code; 0 when the platform gives none
};

}  // namespace zentrel
