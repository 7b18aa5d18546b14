#pragma once
// The platform key codes carried by KeyboardEvent.keyCode: capital ASCII for letters (A = 65 ..
// Z = 90), ASCII for the digit row (48..57), Backspace 8, Tab 9, Enter 13, Shift 16,
// Control 17, Alt 18, Caps Lock 20, Escape 27, Space 32, Page Up/Down 33/34, End 35, Home 36,
// arrows Left 37, Up 38, Right 39, Down 40, Insert 45, Delete 46, numeric pad 0..9 96..105,
// pad * + Enter - . / 106..111, F1..F15 112..126, ; = , - . / ` 186..192, [ \ ] ' 219..222.

namespace platform {

// Maps an SDL key symbol (SDL_Keycode) to the platform key code; 0 for keys without one.
int keyCodeFromSDL(int sdlKeycode);

}  // namespace platform
