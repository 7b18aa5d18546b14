// The Vorrim held to the ground, on the real engine with the game's data: a level marked
// "grounded" (tests/fixtures/levels/ground-level.txt, built by the content tool) walls its open
// cells in for the Vorrim's leading actor. Steered into the air from below, from the side, or
// across a gap of air one cell wide, straight or on the diagonal, at any speed the steering gives,
// the leader stays in ground cells; it still devours an archaeologist standing above it or against
// the wall it is in; a possessed boulder carries it through the air, and it leaves the boulder into
// ground. In the game's own levels the screen's edges hold it too, whole on the screen.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "scripts/ActorTypes.h"

namespace gamerules {
namespace {

namespace fs = std::filesystem;

namespace types = scripts::types;
using gamerules::kCell;
// The leader's body is a circle of 6 pixels: the farthest it moves in a step, at the steering's
// top speed, is less, so its centre never passes into an open cell even in the step it meets one.
constexpr double kMargin = 1;

// The middle of a cell, in pixels along one axis.
constexpr double centre(int cell) {
    return cell * kCell + kCell / 2;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fixture level as the content tool builds it in place of level 1: its scene files and its map.
struct BuiltLevel {
    std::string xml, tiles;
    std::vector<std::string> map;  // the 15 rows, '#' and '=' ground
};

const BuiltLevel& built(const std::string& level) {
    static std::map<std::string, BuiltLevel> cache;
    if (auto it = cache.find(level); it != cache.end()) return it->second;
    const fs::path fixture = fs::path(ZENTREL_SOURCE_DIR) / "tests/fixtures/levels" / level;
    const fs::path dir = fs::temp_directory_path() / ("vorrim-ground-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(ZENTREL_SOURCE_DIR) / "tools/content/src", dir / "src", fs::copy_options::recursive);
    fs::copy_file(fixture, dir / "src/levels/level-01.txt", fs::copy_options::overwrite_existing);
    const std::string command = std::string("'") + BUILD_CONTENT + "' '" + (dir / "src").string() + "' '" +
                                (dir / "assets").string() + "'";
    BuiltLevel b;
    if (std::system(command.c_str()) == 0) {
        b.xml = readFile(dir / "assets/data/scene-24.xml");
        b.tiles = readFile(dir / "assets/data/scene-24.scn");
    }
    std::istringstream rows(readFile(fixture));
    bool inMap = false;
    for (std::string line; std::getline(rows, line);) {
        if (line == "end") inMap = false;
        if (inMap) b.map.push_back(line);
        if (line == "map") inMap = true;
    }
    fs::remove_all(dir);
    return cache[level] = std::move(b);
}

class GroundHold : public GameFixture {
protected:
    void play(const std::string& level) {
        const BuiltLevel& b = built(level);
        ASSERT_FALSE(b.xml.empty()) << "the content tool did not build " << level;
        ASSERT_EQ(b.map.size(), 15u);
        map = b.map;
        dataOverrides["assets/data/scene-24.xml"] = b.xml;
        dataOverrides["assets/data/scene-24.scn"] = b.tiles;
        enter(LEVEL1);
    }

    bool ground(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(map.size()) || col < 0 ||
            col >= static_cast<int>(map[static_cast<size_t>(row)].size()))
            return false;
        const char c = map[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return c == '#' || c == '=';
    }

    // A click on the ground cell, then the 900 ms before the Vorrim can be steered.
    void spawnAt(int col, int row) {
        click(centre(col), centre(row));
        wait(1000);
        ASSERT_EQ(attr("player set"), platform::Value(2));
    }
    zentrel::Actor* leader() const {
        const auto all = live(types::VORRIM);
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Where the leader's centre lies outside ground cells, or within a hair of an open one; empty
    // when it lies inside them.
    std::string outOfGround(const zentrel::Actor& a) const {
        const double x = a.getX(false) + kCell / 2, y = a.getY(false) + kCell / 2, r = kMargin;
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-r, 0.0}, {r, 0.0}, {0.0, -r}, {0.0, r}})
            if (!ground(static_cast<int>(std::floor((x + dx) / kCell)),
                        static_cast<int>(std::floor((y + dy) / kCell)))) {
                std::ostringstream o;
                o << "the leader's body at (" << x << ", " << y << ") reaches open cell ("
                  << std::floor((x + dx) / kCell) << ", " << std::floor((y + dy) / kCell) << ")";
                return o.str();
            }
        return {};
    }
    // Steps `ms` with the pointer held at (x, y), checking the leader in the ground at every step;
    // answers the farthest it came (its centre) along `towards`.
    void steerInTheGround(double x, double y, int ms) {
        pointer(x, y);
        for (int step = 0; step < ms / zentrel::Engine::STEP_SIZE; ++step) {
            frame();
            zentrel::Actor* a = leader();
            ASSERT_NE(a, nullptr) << "step " << step;
            const std::string out = outOfGround(*a);
            ASSERT_TRUE(out.empty()) << out << " at step " << step;
            fastest = std::max(fastest, std::hypot(a->getXVelocity(), a->getYVelocity()));
        }
    }

    std::vector<std::string> map;
    double fastest = 0;
};

struct SteerCase {
    const char* name;
    int spawnCol, spawnRow;
    double pointerX, pointerY;
    // The leader's centre ends within this rectangle of cells (columns and rows, inclusive).
    int minCol, maxCol, minRow, maxRow;
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class SteeringIntoTheAir : public GroundHold, public ::testing::WithParamInterface<SteerCase> {};

// The pointer in the open: from below the surface, toward a side face, across the gap onto the
// next mass, on the diagonal from A's top left corner to the foot of the ledge F, and from the
// bottom-left corner at the far top-right, the pointer a screen's diagonal away (the steering's full
// speed).
const SteerCase STEERING[] = {
    {"FromBelow", 3, 12, centre(3), 8, 2, 4, 9, 9},
    {"FromTheSide", 4, 12, 860, centre(12), 8, 8, 11, 13},
    {"AcrossAGapOneCellWide", 4, 12, centre(12), centre(12), 7, 8, 11, 13},
    {"DiagonallyAcrossAGap", 3, 10, centre(0), centre(6), 2, 3, 9, 10},
    {"AtFullSpeed", 0, 14, 863, 0, 0, 8, 9, 14},
};

TEST_P(SteeringIntoTheAir, LeavesTheLeaderInGroundCells) {
    const SteerCase& c = GetParam();
    play("ground-level.txt");
    spawnAt(c.spawnCol, c.spawnRow);
    steerInTheGround(c.pointerX, c.pointerY, 4000);
    zentrel::Actor* a = leader();
    ASSERT_NE(a, nullptr);
    const int col = static_cast<int>(a->getXCenter() / kCell),
              row = static_cast<int>(a->getYCenter() / kCell);
    EXPECT_TRUE(col >= c.minCol && col <= c.maxCol && row >= c.minRow && row <= c.maxRow)
        << "the leader ended in cell (" << col << ", " << row << ")";
    EXPECT_GT(fastest, 1.0) << "the leader never moved";
}

INSTANTIATE_TEST_SUITE_P(Grounded, SteeringIntoTheAir, ::testing::ValuesIn(STEERING),
                         [](const auto& info) { return std::string(info.param.name); });

// The full-speed case does reach the steering's top speed, so the walls are tried at it.
TEST_F(GroundHold, TheSteeringsTopSpeedIsTriedAgainstTheWalls) {
    play("ground-level.txt");
    spawnAt(0, 14);
    steerInTheGround(863, 0, 1500);
    const double far = std::hypot(863 - centre(0), centre(14));
    // The eased speed at that distance, of the leader's defaults (30 and at least 5).
    EXPECT_GT(fastest, 0.9 * (30 * far / kScreenDiagonal + 5));
}

// Devoured from the ground: from the cell under an archaeologist standing on the surface, and from
// the wall beside one standing in a pit, reached along the wall without passing under him.
struct DevourCase {
    const char* name;
    int spawnCol, spawnRow, targetCol, targetRow;
    int victimCol;  // the archaeologist's column
};

void PrintTo(const DevourCase& c, std::ostream* os) {
    *os << c.name;
}

class DevouringFromTheGround : public GroundHold, public ::testing::WithParamInterface<DevourCase> {};

const DevourCase DEVOURING[] = {
    {"FromUnderHim", 13, 12, 13, 9, 13},
    {"FromTheWallBesideHim", 8, 10, 7, 10, 6},
};

TEST_P(DevouringFromTheGround, TheArchaeologistIsDevoured) {
    const DevourCase& c = GetParam();
    play("ground-level.txt");
    auto victim = [&]() -> zentrel::Actor* {
        for (zentrel::Actor* a : live(types::ARCHAEOLOGIST))
            if (static_cast<int>(a->getXCenter() / kCell) == c.victimCol) return a;
        return nullptr;
    };
    ASSERT_NE(victim(), nullptr);
    spawnAt(c.spawnCol, c.spawnRow);
    steerInTheGround(centre(c.targetCol), centre(c.targetRow), 3000);
    EXPECT_EQ(victim(), nullptr) << "the archaeologist was not devoured";
    EXPECT_EQ(deaths(), 1);
}

INSTANTIATE_TEST_SUITE_P(Grounded, DevouringFromTheGround, ::testing::ValuesIn(DEVOURING),
                         [](const auto& info) { return std::string(info.param.name); });

// Into the boulder from the ground under it, driven off the mass's end: it falls through the air
// with the Vorrim inside onto the floor E, which no ground leads to, and a click in E's ground
// lets the Vorrim out there.
TEST_F(GroundHold, ABoulderCarriesTheVorrimThroughTheAir) {
    play("ground-level.txt");
    spawnAt(16, 12);
    steerInTheGround(centre(16), centre(9), 2000);
    click(centre(16), centre(8));
    wait(300);
    ASSERT_EQ(attr("vorrimgravity"), platform::Value(2)) << "the Vorrim is not in the boulder";
    ASSERT_EQ(leader(), nullptr);
    pointer(860, centre(8));
    bool throughTheAir = false;
    for (int step = 0; step < 400; ++step) {
        frame();
        const double x = attr("x rock").asFloat(), y = attr("y rock").asFloat();
        throughTheAir = throughTheAir ||
                        (y > 9 * kCell && !ground(static_cast<int>(x / kCell), static_cast<int>(y / kCell)));
    }
    EXPECT_TRUE(throughTheAir) << "the possessed boulder never went down through the air";
    zentrel::Actor* boulder = only(types::BOULDER);
    ASSERT_NE(boulder, nullptr);
    EXPECT_GT(boulder->getYCenter(), 13 * kCell) << "the boulder did not come down onto E";
    click(boulder->getXCenter(), centre(14));
    wait(100);
    zentrel::Actor* a = leader();
    ASSERT_NE(a, nullptr) << "the Vorrim did not leave the boulder";
    EXPECT_EQ(static_cast<int>(a->getYCenter() / kCell), 14);
    EXPECT_GE(static_cast<int>(a->getXCenter() / kCell), 19);
    EXPECT_TRUE(outOfGround(*a).empty()) << outOfGround(*a);
}

// The teleport level (tests/fixtures/levels/teleport-level.txt) grounded: the Vorrim goes into the
// statue and places a teleporter on each rim of the chasm; drawn toward the far rim it stops at the
// near one, and the teleporters carry it across, where it devours the archaeologist.
TEST_F(GroundHold, ATeleporterCarriesTheVorrimAcrossAChasm) {
    play("teleport-level.txt");
    spawnAt(7, 12);
    pointer(112, 380);
    for (int step = 0; step < 300 && leader(); ++step) frame();
    ASSERT_EQ(leader(), nullptr) << "the statue did not take the Vorrim";
    wait(1000);
    click(centre(7), centre(12));
    click(centre(19), centre(11));
    ASSERT_EQ(live(types::TELEPORTER).size(), 2u);
    wait(700);
    ASSERT_NE(leader(), nullptr) << "the statue did not give the Vorrim back";
    steerInTheGround(centre(19), centre(11), 3000);
    EXPECT_LE(leader()->getXCenter(), 11 * kCell) << "the Vorrim crossed the chasm by itself";
    steerInTheGround(centre(7), centre(12), 3000);
    click(centre(7), centre(12));
    EXPECT_EQ(leader(), nullptr) << "the teleporter did not send the Vorrim away";
    click(centre(19), centre(11));
    zentrel::Actor* a = leader();
    ASSERT_NE(a, nullptr) << "the far teleporter brought nobody out";
    EXPECT_EQ(static_cast<int>(a->getXCenter() / kCell), 19);
    EXPECT_TRUE(outOfGround(*a).empty()) << outOfGround(*a);
    wait(500);
    EXPECT_EQ(attr("devoured"), platform::Value(1)) << "the archaeologist across the chasm was not devoured";
}

// The screen's edges hold the Vorrim like the air, in the game's own levels: spawned by an edge or
// a corner, or in its very cell, and drawn by the pointer far beyond it (a window's pointer outside
// the window), its visible body stays whole on the screen at every step, and comes up to the edge.
struct EdgeCase {
    const char* name;
    int scene;
    int spawnCol, spawnRow;
    double pointerX, pointerY;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldOnScreen : public GroundHold, public ::testing::WithParamInterface<EdgeCase> {
protected:
    // How far the actor's frame reaches beyond the screen; 0 when it is all on it.
    static double beyondScreen(const zentrel::Actor& a) {
        const double x = a.getX(false), y = a.getY(false);
        return std::max({0.0, -x, -y, x + a.getWidth() - kScreenW, y + a.getHeight() - kScreenH});
    }
    static constexpr double kScreenW = 864, kScreenH = 480;
};

constexpr double kFar = 2000;  // beyond the screen, as far as a desktop reaches
// How far a frame may reach beyond the screen with the picture in it still whole: the leader's
// body sinks into a wall it meets at full speed by a pixel or so in that step, and a skin rests up
// to a pixel or so off the leader's centre; the pictures leave three pixels empty around the disc.
constexpr double kBlank = 2;

// Levels 12 and 59 (scenes 36 and 97) have ground on the left, right and bottom edges, 48 (scene
// 64) along the top. Level 12's ground meets the right edge in the one-cell wall over the floor's
// end and in the floor's own row, the only row that reaches the edge from a cell away.
const EdgeCase EDGES[] = {
    {"Level12Left", 36, 1, 10, -kFar, centre(10)},
    {"Level12Right", 36, 25, 14, 864 + kFar, centre(14)},
    {"Level12Bottom", 36, 2, 13, centre(2), 480 + kFar},
    {"Level12BottomLeftFromTheCornerCell", 36, 0, 14, -kFar, 480 + kFar},
    {"Level12BottomRight", 36, 25, 14, 864 + kFar, 480 + kFar},
    {"Level59Left", 97, 1, 8, -kFar, centre(8)},
    {"Level59RightFromTheEdgeCell", 97, 26, 13, 864 + kFar, centre(13)},
    {"Level59Bottom", 97, 8, 13, centre(8), 480 + kFar},
    {"Level48Top", 64, 4, 1, centre(4), -kFar},
    {"Level48TopLeft", 64, 1, 1, -kFar, -kFar},
    {"Level48TopRight", 64, 25, 1, 864 + kFar, -kFar},
};

TEST_P(HeldOnScreen, TheVorrimsBodyStaysWholeOnTheScreen) {
    const EdgeCase& c = GetParam();
    enter(c.scene);
    spawnAt(c.spawnCol, c.spawnRow);
    pointer(c.pointerX, c.pointerY);
    for (int step = 0; step < 300; ++step) {
        frame();
        zentrel::Actor* a = leader();
        ASSERT_NE(a, nullptr) << "the Vorrim is gone at step " << step;
        for (zentrel::Actor* body : live(types::SKIN))
            ASSERT_LT(beyondScreen(*body), kBlank)
                << "the body at (" << body->getX(false) << ", " << body->getY(false)
                << ") leaves the screen at step " << step;
        ASSERT_LT(beyondScreen(*a), kBlank) << "the leader at (" << a->getX(false) << ", " << a->getY(false)
                                            << ") leaves the screen at step " << step;
    }
    // It came up to the edges the pointer is beyond.
    const zentrel::Actor& a = *leader();
    const double x = a.getX(false), y = a.getY(false);
    const double gaps[] = {c.pointerX < 0 ? x : 0, c.pointerY < 0 ? y : 0,
                           c.pointerX > kScreenW ? kScreenW - x - a.getWidth() : 0,
                           c.pointerY > kScreenH ? kScreenH - y - a.getHeight() : 0};
    EXPECT_LT(*std::max_element(std::begin(gaps), std::end(gaps)), 1)
        << "the leader stopped short of the edge, at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(GameLevels, HeldOnScreen, ::testing::ValuesIn(EDGES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamerules
