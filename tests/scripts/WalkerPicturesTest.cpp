// The picture check of the men on foot (WalkerPictures.h) on small tracked logs written here: each
// fault it names is found where a man shows it, and the sound runs beside them (a man carried or
// shoved by a rolling boulder, falling in his run, landing, under a pause, off the screen) are
// not taken for one.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "WalkerPictures.h"

namespace {

namespace types = scripts::types;

// A stretch of an actor's path, from its frame to the next stretch's: from (x, y) it goes (vx, vy)
// pixels a frame, its speed along x growing by ax a frame, drawn as `animation`.
struct PathLeg {
    int frame;
    double x, y, vx, vy;
    const char* animation;
    bool aloft = false;
    double ax = 0;
    bool unseen = false;
};
struct TrackedActor {
    int id, type;
    std::vector<PathLeg> legs;
};

struct PictureCase {
    const char* name;
    std::vector<TrackedActor> actors;
    const char* fault;  // what the one fault line says of actor 1; "" for none
    int frames = 400;
    std::vector<std::pair<int, int>> paused = {};  // first and last frame
    double frameMs = 10;
};

// The log of a run tracked every 5 frames: the intruders' lines as `--track` writes them, the
// boulders' without a life.
std::string trackedLog(const PictureCase& c) {
    char line[256];
    std::snprintf(line, sizeof line, "tracking every %d frames of %f ms\nSwitching to scene 1\n",
                  playtest::TRACK_EVERY, c.frameMs);
    std::string log = line;
    for (int f = 0; f < c.frames; f += playtest::TRACK_EVERY) {
        bool paused = false;
        for (const auto& [first, last] : c.paused) paused = paused || (f >= first && f <= last);
        if (paused) log += "tracked after frame " + std::to_string(f) + ": paused\n";
        for (const TrackedActor& a : c.actors) {
            const PathLeg* leg = nullptr;
            for (const PathLeg& l : a.legs)
                if (l.frame <= f) leg = &l;
            if (!leg) continue;
            const double t = f - leg->frame;
            const bool boulder = a.type == types::BOULDER || a.type == types::TALL_BOULDER;
            std::snprintf(line, sizeof line,
                          "tracked after frame %d: actor %d of type %d at (%f, %f) \"%s\"%s%s%s\n", f, a.id,
                          a.type, leg->x + leg->vx * t + leg->ax * t * t / 2, leg->y + leg->vy * t,
                          leg->animation, boulder ? "" : " alive",
                          boulder      ? ""
                          : leg->aloft ? " aloft"
                                       : " borne",
                          leg->unseen ? " unseen" : "");
            log += line;
        }
    }
    return log;
}

// A man stands with his feet at y 116 on a floor; a round boulder on it has its centre at y 117.
constexpr double MAN_Y = 100, BOULDER_Y = 101;

// A walker who stops for two seconds from frame 100, drawn walking, then walks on.
const TrackedActor STOPPING_WALKER{1,
                                   types::SOLDIER,
                                   {{0, 200, MAN_Y, -0.5, 0, "walk left"},
                                    {100, 150, MAN_Y, 0, 0, "walk left"},
                                    {300, 150, MAN_Y, -0.5, 0, "walk left"}}};
// A walker drawn walking who never moves.
const TrackedActor STILL_WALKER{1, types::SOLDIER, {{0, 100, MAN_Y, 0, 0, "walk left"}}};

// A runner who leaves the floor at frame 50 and drops straight down, drawn as `later` from frame
// 100 on.
TrackedActor dropping(int type, const char* later) {
    return {1,
            type,
            {{0, 100, MAN_Y, 2, 0, "scared right"},
             {50, 200, MAN_Y, 0, 1, "scared right", true},
             {100, 200, MAN_Y + 50, 0, 1, later, true}}};
}

const PictureCase PICTURE_CASES[] = {
    // What he shows at odds with his motion on the floor.
    {"a glide", {{1, types::SOLDIER, {{0, 100, MAN_Y, 0.5, 0, "left"}}}}, "glides in a standing pose"},
    {"a backward walk", {{1, types::GUARD, {{0, 100, MAN_Y, 0.5, 0, "walk left"}}}}, "walks backwards"},
    {"a stride on the spot", {STILL_WALKER}, "strides on the spot"},
    // The stop under the pause menu: no motion, whatever is drawn.
    {"a walk paused", {STOPPING_WALKER}, "", 400, {{100, 300}}},
    {"a walk stopped as long, unpaused", {STOPPING_WALKER}, "strides on the spot"},
    // Time is the log's: 80 frames are 0.8 s at 10 ms a frame, 1.2 s at 15.3846.
    {"a stride held 80 frames of 10 ms", {STILL_WALKER}, "", 80},
    {"a stride held 80 frames of 15.3846 ms", {STILL_WALKER}, "strides on the spot", 85, {}, 15.3846},

    // In the air.
    {"a turn in the air", {dropping(types::SOLDIER, "scared left")}, "turns in the air", 150},
    {"a cower taken in the air",
     {dropping(types::ARCHAEOLOGIST, "shaken right")},
     "takes a standing pose in the air",
     150},
    {"a run on level air",
     {{1,
       types::SOLDIER,
       {{0, 400, MAN_Y, -3, 0, "scared left"},
        {50, 250, MAN_Y, -3, 0, "scared left", true},
        {80, 160, MAN_Y, 0, 1, "scared left", true}}}},
     "runs on level air",
     150},
    {"a run on level air off the screen",
     {{1,
       types::SOLDIER,
       {{0, 150, MAN_Y, -3, 0, "scared left"},
        {50, 0, MAN_Y, -3, 0, "scared left", true, 0, true},
        {80, -90, MAN_Y, 0, 1, "scared left", true, 0, true}}}},
     "",
     150},
    {"a drop from the lip in his run", {dropping(types::SOLDIER, "scared right")}, "", 150},
    {"a fall in the pose he stood in",
     {{1,
       types::ARCHAEOLOGIST,
       {{0, 100, MAN_Y, 0, 0, "shaken left"}, {50, 100, MAN_Y, 0, 1, "shaken left", true}}}},
     "",
     150},
    {"a landing, then a turn and a stance",
     {{1,
       types::SOLDIER,
       {{0, 200, MAN_Y, 0, 1, "scared right", true}, {100, 200, MAN_Y + 100, 0, 0, "left"}}}},
     "",
     200},

    // Moved by a boulder.
    {"carried on a rolling boulder",
     {{1, types::SOLDIER, {{0, 100, BOULDER_Y - 31, 1, 0, "left"}}},
      {2, types::BOULDER, {{0, 100, BOULDER_Y, 1, 0, "rock"}}}},
     ""},
    {"shoved along by a rolling boulder",
     {{1, types::ARCHAEOLOGIST, {{0, 120, MAN_Y, 1, 0, "shaken left"}}},
      {2, types::BOULDER, {{0, 100, BOULDER_Y, 1, 0, "rock"}}}},
     ""},
    // Its shove sends him on faster than it rolls: he slows down, still within its reach, till it
    // pushes him again.
    {"a slide after a shove that slows",
     {{1,
       types::ARCHAEOLOGIST,
       {{0, 120, MAN_Y, 1, 0, "shaken left"},
        {100, 220, MAN_Y, 1, 0, "shaken left", false, -0.016},
        {150, 250, MAN_Y, 0.2, 0, "shaken left"}}},
      {2, types::BOULDER, {{0, 100, BOULDER_Y, 1, 0, "rock"}, {100, 200, BOULDER_Y, 0.2, 0, "rock"}}}},
     ""},
    // The same shove, and he speeds up again while still within its reach.
    {"a slide that speeds up after the shove",
     {{1,
       types::ARCHAEOLOGIST,
       {{0, 120, MAN_Y, 1, 0, "shaken left"},
        {100, 220, MAN_Y, 0.6, 0, "shaken left", false, 0.01},
        {140, 252, MAN_Y, 0, 0, "shaken left"}}},
      {2, types::BOULDER, {{0, 100, BOULDER_Y, 1, 0, "rock"}, {100, 200, BOULDER_Y, 0.1, 0, "rock"}}}},
     "glides in a standing pose"},
    // The boulder slows and he keeps his speed: he is soon a cell ahead of it.
    {"a slide that leaves a slowing boulder behind",
     {{1, types::ARCHAEOLOGIST, {{0, 120, MAN_Y, 1, 0, "shaken left"}}},
      {2, types::BOULDER, {{0, 100, BOULDER_Y, 1, 0, "rock"}, {100, 200, BOULDER_Y, 0.2, 0, "rock"}}}},
     "glides in a standing pose"},
    // A boulder rolls beside the soldier for 10 frames and rests; he glides on for three seconds.
    {"a glide beside a boulder at rest",
     {{1, types::SOLDIER, {{0, 100, MAN_Y, 0.5, 0, "left"}, {300, 250, MAN_Y, 0, 0, "left"}}},
      {2, types::BOULDER, {{0, 70, BOULDER_Y, 1, 0, "rock"}, {10, 80, BOULDER_Y, 0, 0, "rock"}}}},
     "glides in a standing pose"},
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkerPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WalkerPictures, FindsTheFaultAManShowsAndNoOther) {
    const PictureCase& c = GetParam();
    const std::vector<std::string> faults = playtest::picturesAtOdds(trackedLog(c));
    if (*c.fault == 0) {
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
    EXPECT_TRUE(faults.front().starts_with("scene 1: actor 1 of type ")) << faults.front();
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(Logs, WalkerPictures, ::testing::ValuesIn(PICTURE_CASES), [](const auto& i) {
    std::string name = i.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
