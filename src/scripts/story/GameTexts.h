#pragma once
// The game's own words that its page scripts draw: the intro's story, the credits page and the
// journal pages that the intruders leave behind, scenes 101 to 126.

#include <array>
#include <cstddef>
#include <initializer_list>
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

// A text page is seventeen line slots in font 180, drawn in this order; a slot without text holds the
// empty text. Slot by y: 1:40 2:60 3:80 4:100 5:120 6:140 7:160 8:180 9:200 10:220 11:240 12:260
// 13:280 14:300, then, after a gap at 320 for the foot of a long page, 15:340 16:360 17:380. Lines
// stand at x 17, page 101's at x 15.
struct PageSlot {
    int x;
    int y;
    std::string_view text;
};

inline constexpr std::size_t PAGE_SLOTS = 17;
using Page = std::array<PageSlot, PAGE_SLOTS>;
using SlotYs = std::array<int, PAGE_SLOTS>;

inline constexpr SlotYs SLOT_Y = {40,  60,  80,  100, 120, 140, 160, 180, 200,
                                  220, 240, 260, 280, 300, 340, 360, 380};
// Page 112 has no gap: its fifteenth slot lies at 320, and 340 is no slot.
inline constexpr SlotYs SLOT_Y_112 = {40,  60,  80,  100, 120, 140, 160, 180, 200,
                                      220, 240, 260, 280, 300, 320, 360, 380};

// A line of a page as it is written below: the y of its slot, its text and, for a line that does not
// stand at the page's x, its own x.
struct PageLine {
    int y;
    std::string_view text;
    int x = 0;
};

namespace detail {

// Puts every line in the slot of its y. A y that is no slot, or a slot given two lines, stops the
// compile, since the pages are constants.
constexpr Page layOut(std::initializer_list<PageLine> lines, int x = 17, const SlotYs& ys = SLOT_Y) {
    Page page{};
    for (std::size_t i = 0; i < PAGE_SLOTS; ++i) page[i] = {x, ys[i], {}};
    for (const PageLine& line : lines) {
        std::size_t i = 0;
        while (i < PAGE_SLOTS && page[i].y != line.y) ++i;
        if (i == PAGE_SLOTS || !page[i].text.empty()) throw "a page line without a free slot at its y";
        page[i].text = line.text;
        if (line.x != 0) page[i].x = line.x;
    }
    return page;
}

}  // namespace detail

// The credits page: the heading, then the credit lines.
inline constexpr Page CREDITS_PAGE = detail::layOut({{40, CREDITS[0]},
                                                     {80, CREDITS[1]},
                                                     {120, CREDITS[2]},
                                                     {160, CREDITS[3]},
                                                     {200, CREDITS[4]},
                                                     {220, CREDITS[5]}});

// The journal pages, in the order the story runs (the scene names n1 to n27). Every page ends in its
// writer's signature, a line that begins with "- ", on some with a closing line over it; page 109
// adds a postscript under it.

// n1: the expedition leader's first day below. The line at y 200 runs on from the one above it and
// stands at x 10, so that its leading blank lines it up under the text.
inline constexpr Page PAGE_101 = detail::layOut(
    {
        {40,
         "Day 1. We are in. After eleven weeks of pumps and shoring, the last wall gave way this morning,"},
        {60, "and behind it lay a street: paved, straight, and running away from our lamps into the dark."},
        {80, "Houses on both sides, doors cut from the living rock, and not a single one of them fallen."},
        {100,
         "Nobody has walked here for three thousand years, yet the dust lies thin, as if it were swept."},
        {120, "Dr. Lind has begun on the inscriptions. The same sign is cut above every door: a closed eye."},
        {140, "She says it marks a guardian, or the thing the city guarded. I say it marks our fortune."},
        {160, "Reyes and his diggers have cleared the main stair down to the second landing. The stair runs"},
        {180,
         "on below that, deeper than our longest rope, and the air that rises from it is warm and smells"},
        {200, " of wet stone.", 10},
        {220,
         "Tomorrow we bring down the lamps, the cameras and the first of the crates. The men are cheerful,"},
        {240, "though two of them swear they heard the ground breathe while we ate. Miners' stories."},
        {260, "I have told them that the only thing breathing down here is the pump."},
        {280, "We have found a city no one believed in. Let the Society say now that I dreamed it."},
        {340, "With the greatest hopes,"},
        {360, "- Prof. Edmund Carrow, expedition leader"},
    },
    15);

// n2: the expedition's reader of inscriptions writes home.
inline constexpr Page PAGE_102 = detail::layOut({
    {40, "Dear Margaret,"},
    {60, "I am writing by lamplight at the bottom of the world. The Professor's city is real, and it is"},
    {80, "more beautiful than anything I have read. Every wall is covered in writing, and I can read some"},
    {100, "of it already. It is one warning, again and again, in a dozen hands: THE ONE BELOW WAKES WHEN"},
    {120, "THE GROUND IS OPENED. I think it is a prayer. Tomas Reyes thinks it is a threat, and he has"},
    {140, "begun to leave a cup of water at the top of the stair each night. I have not told the Professor."},
    {180, "Something moved one of our survey pegs last night. Only a peg. I am sure there is a reason."},
    {220, "Your loving sister,"},
    {240, "- Ada"},
});

// n3: the foreman counts his men.
inline constexpr Page PAGE_103 = detail::layOut({
    {40, "Foreman's log. Two of my men did not come up with the evening shift, Pablo and old Dunn."},
    {60, "We found their picks at the end of the east street, laid side by side on the ground, and their"},
    {80, "lamps still burning. No blood. No rockfall. The floor there is solid stone, and it was warm."},
    {100, "The Professor says they went off to steal relics and will turn up in town. I have known Dunn"},
    {120, "for twenty years, and he never stole a nail. I sent the rest of the men up early tonight and I"},
    {140, "stood at the stair and listened. Something was chewing, very slowly, somewhere under my boots."},
    {160, "I am doubling the water at the top of the stair."},
    {200, "God keep us all,"},
    {220, "- T. Reyes, foreman"},
});

// n4: the photographer and his plates.
inline constexpr Page PAGE_104 = detail::layOut({
    {40, "Plate 41: the great hall, long exposure. Plate 42: the same, ten minutes later. I developed both"},
    {60, "tonight and laid them side by side. In the first, the boulder by the north pillar stands where"},
    {80, "it has stood since the city was built. In the second it stands by the door we came in through."},
    {100, "Nobody moved it. It is taller than a man, and Reyes says it would take six of us and a winch."},
    {120, "In plate 43 there is a crack in the floor shaped like a mouth. In plate 44 there is no crack."},
    {140, "I have shown the plates to the Professor. He says the emulsion is bad and I should order more."},
    {180, "I am keeping the plates. I will not go into the great hall again without someone beside me,"},
    {200, "and I have asked to be moved to the surface camp."},
    {240, "Respectfully,"},
    {260, "- Jonah Pike, photographer"},
});

// n25: the surface camp's last word, once the shaft is filled.
inline constexpr Page PAGE_105 = detail::layOut({
    {40,
     "The shaft is filled. The camp is struck. Last night the whole hillside sighed once, and was still."},
    {80, "- Surface camp log, final entry"},
});

// n5: the leader will not be frightened off.
inline constexpr Page PAGE_106 = detail::layOut({
    {40, "Day 19. We have lost four men now, and the rest talk of nothing else. Reyes wants to seal the"},
    {60,
     "stair. Lind reads warnings into every scratch on every wall. Pike hides in his tent with his plates."},
    {80, "I will not be frightened out of the greatest find of the century by a rockfall and a rumour."},
    {100, "The facts: the lower streets are unstable. Boulders shift. Men wander off in the dark and get"},
    {120, "lost, as men do. I have ordered ropes between every team, a lamp at every corner, and no one to"},
    {140, "go below alone. We dig on toward the temple at the heart of the city, where the sign of the"},
    {160, "closed eye is largest. Whatever the old people buried under it, I mean to be the one to see it."},
    {200, "Onward,"},
    {220, "- Prof. E. Carrow"},
});

// n8: the photographer's last plate.
inline constexpr Page PAGE_107 = detail::layOut({
    {40, "Last plate. The whole of the east street, empty, except for the face in the ground, looking up"},
    {60, "at the lamp. It has been looking at us the whole time. I am going home."},
    {100, "- J. Pike"},
});

// n6: the temple doorway, translated.
inline constexpr Page PAGE_108 = detail::layOut({
    {40, "Notes on the temple doorway, translated as well as I can:"},
    {60,
     "The Vorrim was here before the city. It is the ground, and the ground is it. It sleeps in stone as"},
    {80, "water sleeps in a well. We built our houses on its back and it allowed us, because we kept the"},
    {100, "doors closed and the streets quiet. It does not hate. It guards. Those who dig, it takes."},
    {120, "Those who stand on it, it swallows. Those who run, it lets run. It wears the hills like clothes"},
    {140, "and throws them down on whoever will not listen."},
    {160, "Under this, someone scratched a row of little figures in a hurry. Every one of them is running"},
    {180, "toward the stair."},
    {220, "I think we should be running too."},
    {260, "- A. Lind"},
});

// n7: the foreman leaves, with a postscript under his name.
inline constexpr Page PAGE_109 = detail::layOut({
    {40, "Professor, I am taking my men up the stair tonight, the ones I have left. We will not come back."},
    {60, "You say the boulders fall by chance. I watched one roll uphill, stop above Martin, and wait for"},
    {80, "him to look up before it dropped. You say the men wander off. I watched the floor open under"},
    {100, "young Ortiz and close again with a sound like a man swallowing. Find yourself other diggers."},
    {140, "- Tomas Reyes"},
    {180,
     "P.S. Keep leaving water at the top of the stair. It is the one thing down there it has not taken."},
});

// n9: the leader sends for soldiers.
inline constexpr Page PAGE_110 = detail::layOut({
    {40, "Telegram to the Ministry, sent from the surface camp: DIGGERS DESERTED STOP SITE OF GREATEST"},
    {60, "IMPORTANCE STOP REQUEST ARMED MEN TO GUARD EXCAVATION AGAINST LOCAL INTERFERENCE STOP HOSTILE"},
    {80, "ELEMENT BELOW GROUND STOP SEND EXPLOSIVES AND LIGHTS STOP DO NOT INFORM THE SOCIETY STOP"},
    {100, "WILL EXPLAIN IN PERSON STOP"},
    {140, "- CARROW"},
});

// n10: two left below.
inline constexpr Page PAGE_111 = detail::layOut({
    {40, "There are only the two of us below now, the Professor and I, and the city is no longer quiet."},
    {60, "At night the streets grind and settle like a sleeper turning over. The boulders are never where"},
    {80, "we left them. This morning one of them had come all the way up the stair and sat across our tent"},
    {100, "door, as if to keep us in, or to keep something out. The Professor laughed and measured it."},
    {120, "I have stopped reading the walls aloud. I think it listens. I think it has been listening since"},
    {140, "the first day, and that it waited, the way a dog waits by a stranger, to see what we would do."},
    {160, "We dug. We took things. We brought lamps and noise into its dark. Now the Professor has sent for"},
    {180, "soldiers, and I do not think the thing under the city will wait any longer."},
    {220, "- A. Lind"},
});

// n12: the soldiers' captain reports from her first day below.
inline constexpr Page PAGE_112 = detail::layOut(
    {
        {40, "Field report, first day below. The company reached the excavation at dawn: thirty rifles, two"},
        {60,
         "engineers, the lights and the charges the Professor asked for. He met us at the top of the stair"},
        {80, "in a coat he had plainly slept in for a week, and talked without stopping all the way down."},
        {100,
         "The site is as described. An underground city, extensive, in good order. No sign of any hostile"},
        {120, "locals, nor any sign that there were ever locals at all. The Professor insists the threat is"},
        {140,
         "below and will not say what it is. His colleague, Dr. Lind, says it is the ground itself, and"},
        {160, "asked me, quite calmly, whether my men had ever been afraid of a floor."},
        {180,
         "I have posted sentries at every crossing of the main streets, with lamps and whistles, and set"},
        {200,
         "the engineers to mark the boulders that block the lower districts for blasting. Sergeant Doyle"},
        {220,
         "reports that two of the marked boulders were gone by the change of watch. No one saw them move."},
        {240,
         "The men have found the picks and lamps of the missing diggers, neatly laid in rows. They do not"},
        {260,
         "like it. Neither do I. I have ordered that no man stands on bare ground alone, and that any man"},
        {280,
         "who sees a face in the floor is to fire first and report after. I never thought to write that"},
        {300,
         "order. Tomorrow we go down to the temple. I expect nothing there that a charge will not settle."},
        {320, "Rifles loaded, lamps full, morale fair."},
        {380, "- Capt. Ruth Vance, commanding"},
    },
    17, SLOT_Y_112);

// n13: a sergeant writes home.
inline constexpr Page PAGE_113 = detail::layOut({
    {40, "Dear Nell, the Captain says we are here to guard a hole in the ground, and that is all it is."},
    {60, "It is a very deep hole, and it is warm, and the stones in it move when you turn your back. We set"},
    {80,
     "traps in the streets today, wire and powder, like for a bear. Kessler asked what kind of bear eats"},
    {100, "a man and leaves his boots. I put him on extra watch for asking. I would like to know myself."},
    {140, "Kiss the little ones for me,"},
    {160, "- Brann"},
});

// n14: the statue at the temple steps.
inline constexpr Page PAGE_114 = detail::layOut({
    {40, "Lost six men at the temple steps. The statue by the door woke, and every man who looked at it"},
    {60, "fired at nothing until his rifle was empty. Then the ground took them, one after another."},
    {100, "We hold the upper streets."},
    {120, "- Capt. R. Vance"},
});

// n15: a sentry at a crossing.
inline constexpr Page PAGE_115 = detail::layOut({
    {40,
     "They told me to keep watch at the crossing and whistle if anything came. Nothing came. The crossing"},
    {60, "came. The stones rose up out of the road like a hand closing and Hobbs was under them, and I"},
    {80, "whistled and whistled and nobody answered. I am writing this so someone knows I did not run."},
    {100, "I am going to run now."},
    {140, "- Pvt. Eli Kessler"},
});

// n16: the leader has seen it.
inline constexpr Page PAGE_116 = detail::layOut({
    {40, "Day 41. They are all afraid of it, the soldiers most of all. They shoot at the walls. They set"},
    {60, "their wires and their powder, and it walks through them like a man through cobwebs. Vance wants"},
    {80, "to blow the stair and bury it. Bury it! It is the ground. You cannot bury the ground."},
    {100,
     "But I have seen it now, at last, in the temple. Not a face, not a beast: a stirring in the stone,"},
    {120, "like the shadow of a great fish under ice. It looked at me, and it did not take me. I think it"},
    {140, "wants me to see what it is guarding. I am going down to the bottom of the city tomorrow, alone."},
    {180, "If I do not come back, my notes belong to Dr. Lind,"},
    {200, "- Edmund Carrow"},
});

// n17: the leader does not come back.
inline constexpr Page PAGE_117 = detail::layOut({
    {40, "The Professor went down this morning with one lamp and did not come back. At noon the whole city"},
    {60, "shook once, gently, like something settling after a meal. I am so sorry, Edmund."},
    {100, "- A. L."},
});

// n18: the sergeant holds the wire.
inline constexpr Page PAGE_118 = detail::layOut({
    {40, "Orders from the Captain: all charges to the temple, blow it at dawn. If it sleeps under there,"},
    {60, "we bring the roof down on its head. If it does not sleep, God help whoever is holding the wire."},
    {80, "I am holding the wire."},
    {120, "- Sgt. B. Doyle"},
});

// n19: the charges fail.
inline constexpr Page PAGE_119 = detail::layOut({
    {40, "Captain Vance,"},
    {80, "The charges did not go off. Each wire had been cut as clean as if by a knife, and the powder was"},
    {100, "wet through, though nothing down here is wet. Doyle is missing. His boots stood by the plunger."},
    {120, "Orders, Captain? The men are asking whether we are leaving."},
    {160, "- Cpl. Marsh, engineers"},
});

// n20: the captain asks to be relieved.
inline constexpr Page PAGE_120 = detail::layOut({
    {40, "To the Ministry,"},
    {80, "Request immediate relief of this company and the closing of the site by any means available."},
    {100,
     "We have lost eighteen men to an enemy we cannot shoot, cannot see and cannot outrun for long. And"},
    {120, "it does not pursue those who flee past the stair. It only wants us gone. I intend to oblige it."},
    {160, "- Capt. R. Vance"},
});

// n21: the sentry is found.
inline constexpr Page PAGE_121 = detail::layOut({
    {40, "Private Kessler was found at the surface camp this morning, alive. He has not said one word. He"},
    {60, "draws the same thing over and over in the dirt with his finger: a closed eye, and under it a"},
    {80, "mouth. Dr. Lind took one look at the drawing and went back down the stair."},
    {120, "- Surface camp log"},
});

// n22: the last wall read.
inline constexpr Page PAGE_122 = detail::layOut({
    {40, "I have read the last wall, the one in the temple under the eye. It is not a warning after all."},
    {60, "It is a promise, made by the people of this city to the one beneath them: we will keep quiet,"},
    {80, "and you will keep us. They kept their word for three thousand years. We broke it in one season."},
    {120, "- Ada Lind"},
});

// n23: the captain's final report.
inline constexpr Page PAGE_123 = detail::layOut({
    {40, "Final report. The company has been withdrawn to the surface, nine men of thirty-two. The rest"},
    {60, "are in the city. I will not say dead, because no one has seen a body, and I have stopped"},
    {80, "believing that anything the ground takes is ever given back."},
    {100, "Our lamps went out together at the second crossing, all of them at once. In the dark the"},
    {120, "street rose and fell under our feet like a ship's deck, and the boulders came down the hill"},
    {140, "behind us, slowly, herding us. It could have crushed all of us. It let us go up the stair."},
    {160, "I understand now that it was never fighting us. It was driving us out, the way you drive wasps"},
    {180, "from a room. I recommend that the site be sealed, and that no one be told it exists."},
    {220, "I have the honour to be, sir,"},
    {240, "- R. Vance, Captain"},
});

// n24: the photographer came back.
inline constexpr Page PAGE_124 = detail::layOut({
    {40, "Ada, if you are still down there, come up. The Captain has given orders to fill the shaft with"},
    {60, "rubble tomorrow, and nobody will go back down to look for you. I waited at the top of the stair"},
    {80, "all night with a lamp. Once, very late, I heard you laughing down there, or something that used"},
    {100,
     "your voice. At dawn the cup of water I had left on the top step was empty, and the ground felt warm."},
    {120, "Please come up."},
    {160, "I kept the plates. All of them. Anyone who looks at plate 44 will understand why I ran, and why"},
    {180, "I came back."},
    {220, "- Jonah"},
});

// n26: a letter left for the next diggers.
inline constexpr Page PAGE_125 = detail::layOut({
    {40, "To whoever opens this shaft again,"},
    {80,
     "There was a city here, and beneath the city there was something older, and it was kind to the people"},
    {100,
     "who kept its silence. It is not kind to diggers. It is not kind to soldiers. It does not hate you."},
    {120,
     "It simply wants the ground left closed, and it will see that it is, with boulders, with the floor"},
    {140, "beneath your feet, with your own fear. Put down your pick. Go back up into the light."},
    {180, "- Ada Lind, who stayed"},
});

// n27: the last page.
inline constexpr Page PAGE_126 = detail::layOut({
    {40, "Found scratched into the rubble at the top of the filled shaft, in a hand that none could name:"},
    {60, "THE CITY SLEEPS. THE GROUND IS CLOSED. THE ONE BELOW IS AWAKE, AND IT IS STILL LISTENING."},
    {100, "Do not dig here."},
    {120, "- Ministry file, closed"},
});

// Every journal page by its scene id.
struct JournalPage {
    int scene;
    const Page* page;
};

inline constexpr std::array<JournalPage, 26> JOURNAL_PAGES = {{
    {101, &PAGE_101}, {102, &PAGE_102}, {103, &PAGE_103}, {104, &PAGE_104}, {105, &PAGE_105},
    {106, &PAGE_106}, {107, &PAGE_107}, {108, &PAGE_108}, {109, &PAGE_109}, {110, &PAGE_110},
    {111, &PAGE_111}, {112, &PAGE_112}, {113, &PAGE_113}, {114, &PAGE_114}, {115, &PAGE_115},
    {116, &PAGE_116}, {117, &PAGE_117}, {118, &PAGE_118}, {119, &PAGE_119}, {120, &PAGE_120},
    {121, &PAGE_121}, {122, &PAGE_122}, {123, &PAGE_123}, {124, &PAGE_124}, {125, &PAGE_125},
    {126, &PAGE_126},
}};

}  // namespace scripts::texts
