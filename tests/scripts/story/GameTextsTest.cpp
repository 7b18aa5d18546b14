// The game's own words have the sizes of the places the page scripts draw them in: the intro's
// story lines the lengths its layout was made for, the credits six lines of at most 49 characters,
// the journal pages their lines in the slots their layouts give them, signed at the foot.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/story/GameTexts.h"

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

// What each journal page must hold: the y of every slot with text, the closing line right over the
// signature (0 for none), the signature, the postscript under it (0 for none) and, where the page's
// layout was made for it, the length of its longest line (0 for any up to 100).
struct PageCase {
    int scene;
    std::vector<int> textYs;
    int closing;
    int signature;
    int postscript;
    size_t longest;
};

const std::vector<PageCase> PAGE_CASES = {
    {101, {40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 340, 360}, 340, 360, 0, 0},
    {102, {40, 60, 80, 100, 120, 140, 180, 220, 240}, 220, 240, 0, 0},
    {103, {40, 60, 80, 100, 120, 140, 160, 200, 220}, 200, 220, 0, 0},
    {104, {40, 60, 80, 100, 120, 140, 180, 200, 240, 260}, 240, 260, 0, 0},
    {105, {40, 80}, 0, 80, 0, 0},
    {106, {40, 60, 80, 100, 120, 140, 160, 200, 220}, 200, 220, 0, 0},
    {107, {40, 60, 100}, 0, 100, 0, 0},
    {108, {40, 60, 80, 100, 120, 140, 160, 180, 220, 260}, 0, 260, 0, 0},
    {109, {40, 60, 80, 100, 140, 180}, 0, 140, 180, 0},
    {110, {40, 60, 80, 100, 140}, 0, 140, 0, 0},
    {111, {40, 60, 80, 100, 120, 140, 160, 180, 220}, 0, 220, 0, 0},
    {112, {40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 380}, 0, 380, 0, 0},
    {113, {40, 60, 80, 100, 140, 160}, 140, 160, 0, 0},
    {114, {40, 60, 100, 120}, 100, 120, 0, 0},
    {115, {40, 60, 80, 100, 140}, 0, 140, 0, 0},
    {116, {40, 60, 80, 100, 120, 140, 180, 200}, 180, 200, 0, 0},
    {117, {40, 60, 100}, 0, 100, 0, 0},
    {118, {40, 60, 80, 120}, 0, 120, 0, 0},
    {119, {40, 80, 100, 120, 160}, 0, 160, 0, 96},
    {120, {40, 80, 100, 120, 160}, 0, 160, 0, 97},
    {121, {40, 60, 80, 120}, 0, 120, 0, 95},
    {122, {40, 60, 80, 120}, 0, 120, 0, 95},
    {123, {40, 60, 80, 100, 120, 140, 160, 180, 220, 240}, 220, 240, 0, 94},
    {124, {40, 60, 80, 100, 120, 160, 180, 220}, 0, 220, 0, 100},
    {125, {40, 80, 100, 120, 140, 180}, 0, 180, 0, 100},
    {126, {40, 60, 100, 120}, 0, 120, 0, 95},
};

constexpr int SCREEN_WIDTH = 864;
constexpr double WIDEST_ADVANCE = 8.4;  // font 180's widest character, in pixels

TEST(GameTextsTest, EveryJournalPageIsListedOnceInSceneOrder) {
    ASSERT_EQ(JOURNAL_PAGES.size(), PAGE_CASES.size());
    for (size_t i = 0; i < JOURNAL_PAGES.size(); ++i) {
        EXPECT_EQ(JOURNAL_PAGES[i].scene, PAGE_CASES[i].scene);
        ASSERT_NE(JOURNAL_PAGES[i].page, nullptr);
    }
}

// A line at a y that is no slot of the page, or a second line for a slot, is refused, not dropped.
TEST(GameTextsTest, PageLayoutRefusesALineWithoutAFreeSlot) {
    EXPECT_ANY_THROW(detail::layOut({{320, "between the slots"}}));
    EXPECT_ANY_THROW(detail::layOut({{340, "no slot on this page"}}, 17, SLOT_Y_112));
    EXPECT_ANY_THROW(detail::layOut({{40, "one"}, {40, "two"}}));
    const Page page = detail::layOut({{320, "fifteenth"}}, 17, SLOT_Y_112);
    EXPECT_EQ(page[14].text, "fifteenth");
}

TEST(GameTextsTest, JournalPagesHoldTheirLinesInTheirSlotsSignedAtTheFoot) {
    const std::vector<int> slotYs = {40,  60,  80,  100, 120, 140, 160, 180, 200,
                                     220, 240, 260, 280, 300, 340, 360, 380};
    const std::vector<int> slotYs112 = {40,  60,  80,  100, 120, 140, 160, 180, 200,
                                        220, 240, 260, 280, 300, 320, 360, 380};
    for (size_t p = 0; p < PAGE_CASES.size() && p < JOURNAL_PAGES.size(); ++p) {
        const PageCase& c = PAGE_CASES[p];
        const Page& page = *JOURNAL_PAGES[p].page;
        SCOPED_TRACE("page " + std::to_string(c.scene));

        std::vector<int> ys, textYs;
        size_t longest = 0;
        for (const PageSlot& slot : page) {
            ys.push_back(slot.y);
            // Page 101 stands at x 15, its run-on line at x 10; every other line at x 17.
            const int x = c.scene != 101 ? 17 : slot.y == 200 ? 10 : 15;
            EXPECT_EQ(slot.x, x) << "slot y " << slot.y;
            if (slot.text.empty()) continue;

            SCOPED_TRACE(slot.text);
            textYs.push_back(slot.y);
            longest = std::max(longest, slot.text.size());
            EXPECT_LE(slot.text.size(), 100u);
            EXPECT_TRUE(printable(slot.text));
            EXPECT_LE(slot.x + WIDEST_ADVANCE * static_cast<double>(slot.text.size()), SCREEN_WIDTH);
            EXPECT_NE(slot.text.back(), ' ');
            const bool runOn = c.scene == 101 && slot.y == 200;
            EXPECT_EQ(slot.text.front() == ' ', runOn) << "only page 101's run-on line begins with a blank";
            if (runOn) {
                EXPECT_LE(slot.text.size(), 40u) << "the run-on line is short";
            }
            const bool signature = slot.y == c.signature;
            EXPECT_EQ(slot.text.starts_with("- "), signature)
                << "a signature, and only it, begins with \"- \"";
            if (signature) {
                EXPECT_LE(slot.text.size(), 40u);
            }
            EXPECT_EQ(slot.text.starts_with("P.S. "), slot.y == c.postscript);
        }
        EXPECT_EQ(ys, c.scene == 112 ? slotYs112 : slotYs);
        EXPECT_EQ(textYs, c.textYs);
        if (c.longest != 0) {
            EXPECT_EQ(longest, c.longest);
        }

        // The signature ends the page but for a postscript, and a closing line stands right over it.
        ASSERT_FALSE(textYs.empty());
        EXPECT_EQ(textYs.back(), c.postscript != 0 ? c.postscript : c.signature);
        const auto sig = std::find(textYs.begin(), textYs.end(), c.signature);
        ASSERT_NE(sig, textYs.end());
        if (c.closing != 0) {
            ASSERT_NE(sig, textYs.begin());
            EXPECT_EQ(*(sig - 1), c.closing);
        }
    }
}

}  // namespace
