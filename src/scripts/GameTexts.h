#pragma once
// The game's own words that its page scripts draw: the intro's story and the credits page.

#include <array>
#include <string_view>

namespace scripts::texts {

// The intro page's story, at (30, 64), (30, 84) and (30, 104); the second sentence runs on from
// the second line into the third.
inline constexpr std::string_view INTRO_STORY_1 =
    "A team of archaeologists is exploring the ruins of a city just discovered deep underground.";
inline constexpr std::string_view INTRO_STORY_2 =
    "Their digging has disturbed a slumbering monster, the Vorrim: an ancient, earth-bound spirit";
inline constexpr std::string_view INTRO_STORY_3 = "that guards the city from all who trespass.";

// The credits page, one line a slot at x 17 and y 40, 80, 120, 160, 200 and 220: the heading, then
// the credit lines.
inline constexpr std::array<std::string_view, 6> CREDITS = {
    "THE VORRIM",
    "Design, code and pixel art: the Vorrim team",
    "Sounds and music: made from recipes, note by note",
    "Built on an engine of our own, in C++",
    "Thanks to every playtester who was devoured",
    "The city sleeps again. Thank you for guarding it.",
};

}  // namespace scripts::texts
