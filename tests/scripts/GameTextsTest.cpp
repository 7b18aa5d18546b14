// The game's own words have the sizes of the places the page scripts draw them in: the intro's
// story lines the lengths its layout was made for, the credits six lines of at most 49 characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "scripts/GameTexts.h"

namespace {

using namespace scripts::texts;

// No line break, tab or character outside printable ASCII, which the page fonts lack.
bool printable(std::string_view line) {
    for (char c : line)
        if (c < ' ' || c > '~') return false;
    return true;
}

TEST(GameTextsTest, IntroStoryLinesHaveTheirLengths) {
    const std::pair<std::string_view, size_t> lines[] = {
        {INTRO_STORY_1, 91}, {INTRO_STORY_2, 92}, {INTRO_STORY_3, 43}};
    for (const auto& [line, length] : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.size(), length);
        EXPECT_TRUE(printable(line));
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    // One sentence runs from the second line into the third.
    EXPECT_NE(INTRO_STORY_2.back(), '.');
    EXPECT_TRUE(INTRO_STORY_3.front() >= 'a' && INTRO_STORY_3.front() <= 'z');
    EXPECT_EQ(INTRO_STORY_3.back(), '.');
}

TEST(GameTextsTest, CreditsAreSixLinesOfAtMost49Characters) {
    size_t longest = 0;
    for (std::string_view line : CREDITS) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(line.empty()) << "an empty slot would show nothing";
        EXPECT_LE(line.size(), 49u);
        EXPECT_TRUE(printable(line));
        longest = std::max(longest, line.size());
    }
    EXPECT_EQ(longest, 49u) << "the page's layout was made for a longest line of 49";
}

}  // namespace
