// Every level's intruders frightened at once, in the level as it starts: the archaeologists told of
// a boulder landing beside them, the soldiers shown a possessed boulder to flee, each at his own run
// speed from the level's data; the guards and drones go their ways, and whoever runs off a ledge
// falls. None may move more than the run step (rules.txt), half his body, in a 10-ms step: faster,
// he crosses his own width in a frame or two, and to the eye he is gone.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../GameFixture.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::GameFixture;
using zentrel::Actor;

namespace types = scripts::types;

// Each level's number and scene, from the level sources.
std::vector<std::pair<int, int>> levelScenes() {
    std::vector<std::pair<int, int>> out;
    const std::filesystem::path levels =
        std::filesystem::path(ZENTREL_SOURCE_DIR) / "tools/content/src/levels";
    for (const auto& file : std::filesystem::directory_iterator(levels)) {
        std::ifstream in(file.path());
        int level = 0, scene = -1;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string key;
            words >> key;
            if (key == "level") words >> level;
            if (key == "scene") words >> scene;
        }
        out.emplace_back(level, scene);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Flights : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // The level as it starts, its intruders frightened: the archaeologists run left, the soldiers
    // right, away from a boulder far off the screen's left edge.
    void frightenAll(int sceneID) {
        if (engine) {
            TearDown();
            stage.reset();
        }
        enter(sceneID);
        setAttr("sound on", false);
        setAttr("x rock", -1000);
        for (Actor* a : live(types::ARCHAEOLOGIST))
            a->say("Back and Forth Horizontally", "_customEvent_scaredl", {});
        for (Actor* s : live(types::SOLDIER))
            s->setValue("Back and Forth Horizontally soldier", "_scared", true);
    }
};

// One level a case: each enters a game of its own, and the levels run side by side.
TEST_P(Flights, NoIntruderOutrunsTheEye) {
    const auto levels = levelScenes();
    ASSERT_EQ(levels.size(), 59u);
    const auto level =
        std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.first == GetParam(); });
    ASSERT_NE(level, levels.end()) << "level " << GetParam();
    frightenAll(level->second);
    // Where each was in the step before, and the most he moved in one step.
    std::map<Actor*, std::pair<double, double>> at;
    std::map<Actor*, double> fastest;
    for (int step = 0; step < 100; ++step) {
        std::map<Actor*, std::pair<double, double>> now;
        for (int type : {types::ARCHAEOLOGIST, types::SOLDIER, types::GUARD, types::DRONE})
            for (Actor* a : live(type)) now[a] = {a->getX(false), a->getY(false)};
        for (const auto& [a, p] : now)
            if (const auto before = at.find(a); before != at.end())
                fastest[a] = std::max({fastest[a], std::abs(p.first - before->second.first),
                                       std::abs(p.second - before->second.second)});
        at = std::move(now);
        frame();
    }
    ASSERT_FALSE(fastest.empty()) << "the level's intruders";
    double anyone = 0;
    for (const auto& [a, moved] : fastest) {
        EXPECT_LE(moved, scripts::RUN_STEP)
            << "pixels in a step, the actor " << a->ID << " of type " << a->typeID;
        anyone = std::max(anyone, moved);
    }
    EXPECT_GT(anyone, 0) << "somebody ran";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Flights, ::testing::Range(1, 60),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

}  // namespace
