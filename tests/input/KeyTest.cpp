#include <gtest/gtest.h>

#include "input/Key.h"

using zentrel::Key;

TEST(Key, NameOfKey) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {Key::A, "a"},  // letters carry lower-case codes
        {65, "A"},      // the platform's letter code names itself
        {Key::Z, "z"},
        {Key::NUMPAD_1, "a"},  // shared code: the letter rule comes first
        {Key::F1, "p"},
        {Key::F11, "z"},
        {Key::F12, "F12"},
        {Key::F15, "F15"},
        {Key::NUMPAD_0, "NUMPAD 0"},
        {Key::NUMPAD_MULTIPLY, "j"},  // 106..111 lie in the letter range too
        {Key::NUMPAD_DIVIDE, "o"},
        {Key::CAPS_LOCK, "CAPS LOCK"},
        {Key::PAGE_UP, "PAGE UP"},
        {Key::BACKSPACE, "BACKSPACE"},
        {Key::ENTER, "ENTER"},
        {Key::LEFT, "LEFT"},
        {Key::DOWN, "DOWN"},
        {Key::DELETE, "DELETE"},
        {Key::SPACE, "SPACE"},
        {Key::DIGIT_0, "0"},
        {Key::DIGIT_9, "9"},
        {Key::LEFT_SQUARE_BRACKET, "\xC3\x9B"},  // the character of code 219
        {Key::ANY, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Key::nameOfKey(c.code), c.name) << "code " << c.code;
}

TEST(Key, ConstantsRunsAndSharedCodes) {
    EXPECT_EQ(Key::Z - Key::A, 25);
    EXPECT_EQ(Key::F15 - Key::F1, 14);
    EXPECT_EQ(Key::NUMPAD_9, 105);
    EXPECT_EQ(Key::DIGIT_5, 53);
    EXPECT_EQ(Key::I, Key::NUMPAD_9);
    EXPECT_EQ(Key::P, Key::F1);
    EXPECT_EQ(Key::RIGHT_SQUARE_BRACKET, 221);
}
