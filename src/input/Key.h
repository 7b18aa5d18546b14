#pragma once
// Names for key codes, offered to scripts, and the display name of a code for key-binding
// screens. The input service itself works on raw platform codes and does not use these.

#include <cstdint>
#include <string>

namespace zentrel {

class Key {
public:
    static constexpr int32_t ANY = -1;
    static constexpr int32_t LEFT = 37;
    static constexpr int32_t UP = 38;
    static constexpr int32_t RIGHT = 39;
    static constexpr int32_t DOWN = 40;
    static constexpr int32_t ENTER = 13;
    static constexpr int32_t CONTROL = 17;
    static constexpr int32_t SPACE = 32;
    static constexpr int32_t SHIFT = 16;
    static constexpr int32_t BACKSPACE = 8;
    static constexpr int32_t CAPS_LOCK = 20;
    static constexpr int32_t DELETE = 46;
    static constexpr int32_t END = 35;
    static constexpr int32_t ESCAPE = 27;
    static constexpr int32_t HOME = 36;
    static constexpr int32_t INSERT = 45;
    static constexpr int32_t TAB = 9;
    static constexpr int32_t PAGE_DOWN = 34;
    static constexpr int32_t PAGE_UP = 33;
    static constexpr int32_t LEFT_SQUARE_BRACKET = 219;
    static constexpr int32_t RIGHT_SQUARE_BRACKET = 221;

    // The letters carry the lower-case character codes, so they share codes with the numeric
    // pad (A..I) and the function keys (P..Z); the platform's letter keys arrive as 65..90.
    static constexpr int32_t A = 97;
    static constexpr int32_t B = 98;
    static constexpr int32_t C = 99;
    static constexpr int32_t D = 100;
    static constexpr int32_t E = 101;
    static constexpr int32_t F = 102;
    static constexpr int32_t G = 103;
    static constexpr int32_t H = 104;
    static constexpr int32_t I = 105;
    static constexpr int32_t J = 106;
    static constexpr int32_t K = 107;
    static constexpr int32_t L = 108;
    static constexpr int32_t M = 109;
    static constexpr int32_t N = 110;
    static constexpr int32_t O = 111;
    static constexpr int32_t P = 112;
    static constexpr int32_t Q = 113;
    static constexpr int32_t R = 114;
    static constexpr int32_t S = 115;
    static constexpr int32_t T = 116;
    static constexpr int32_t U = 117;
    static constexpr int32_t V = 118;
    static constexpr int32_t W = 119;
    static constexpr int32_t X = 120;
    static constexpr int32_t Y = 121;
    static constexpr int32_t Z = 122;

    static constexpr int32_t F1 = 112;
    static constexpr int32_t F2 = 113;
    static constexpr int32_t F3 = 114;
    static constexpr int32_t F4 = 115;
    static constexpr int32_t F5 = 116;
    static constexpr int32_t F6 = 117;
    static constexpr int32_t F7 = 118;
    static constexpr int32_t F8 = 119;
    static constexpr int32_t F9 = 120;
    static constexpr int32_t F10 = 121;
    static constexpr int32_t F11 = 122;
    static constexpr int32_t F12 = 123;
    static constexpr int32_t F13 = 124;
    static constexpr int32_t F14 = 125;
    static constexpr int32_t F15 = 126;

    static constexpr int32_t DIGIT_0 = 48;
    static constexpr int32_t DIGIT_1 = 49;
    static constexpr int32_t DIGIT_2 = 50;
    static constexpr int32_t DIGIT_3 = 51;
    static constexpr int32_t DIGIT_4 = 52;
    static constexpr int32_t DIGIT_5 = 53;
    static constexpr int32_t DIGIT_6 = 54;
    static constexpr int32_t DIGIT_7 = 55;
    static constexpr int32_t DIGIT_8 = 56;
    static constexpr int32_t DIGIT_9 = 57;

    static constexpr int32_t NUMPAD_0 = 96;
    static constexpr int32_t NUMPAD_1 = 97;
    static constexpr int32_t NUMPAD_2 = 98;
    static constexpr int32_t NUMPAD_3 = 99;
    static constexpr int32_t NUMPAD_4 = 100;
    static constexpr int32_t NUMPAD_5 = 101;
    static constexpr int32_t NUMPAD_6 = 102;
    static constexpr int32_t NUMPAD_7 = 103;
    static constexpr int32_t NUMPAD_8 = 104;
    static constexpr int32_t NUMPAD_9 = 105;
    static constexpr int32_t NUMPAD_MULTIPLY = 106;
    static constexpr int32_t NUMPAD_ADD = 107;
    static constexpr int32_t NUMPAD_ENTER = 108;
    static constexpr int32_t NUMPAD_SUBTRACT = 109;
    static constexpr int32_t NUMPAD_DECIMAL = 110;
    static constexpr int32_t NUMPAD_DIVIDE = 111;

    // Display name of a key code. Codes without a name of their own give the character of
    // that code, UTF-8 encoded ("" for a code that is no character, such as ANY).
    static std::string nameOfKey(int32_t code);
};

}  // namespace zentrel
