// 1,000 mode-1 actors moving with moveActorBy on a 100 × 100 tile collision grid, beside a naive
// all-pairs box test of the same moves (each actor's destination box against every other box and
// the cells under it, moving only when nothing is met), in the same run; the ratio is printed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "SideBySide.h"
#include "actors/Actor.h"
#include "actors/Grid.h"
#include "actors/Hitbox.h"
#include "actors/Masklist.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

// Both sides build their worlds from these constants with solidCell and velocity, so a change here
// alters the two workloads together.
constexpr int kActors = 1000;
constexpr int kCells = 100;
constexpr int kTile = 16;
constexpr int kSize = 12;  // the actors' boxes
// One pair per SimpleMove call, engine time first and bare time second; main prints them once the
// runs are over.
std::vector<std::pair<double, double>> results;

// A solid border plus a sparse inner pattern. Column 4, row 3 is the first inner solid cell (4 % 9
// == 4, 3 % 7 == 3) and covers pixels 64 to 79 across and 48 to 63 down.
bool solidCell(int c, int r) {
    return c == 0 || r == 0 || c == kCells - 1 || r == kCells - 1 || (c % 9 == 4 && r % 7 == 3);
}

// The velocity of actor i in pixels per step: a few directions and speeds, never zero.
std::pair<double, double> velocity(int i) {
    // Steps of 37 degrees, turned into radians. Actor 1 gets 37 degrees at speed 0.9, about (0.72,
    // 0.54); actor 0 gets (0.5, 0), so it moves along x alone.
    const double angle = (i * 37 % 360) * 0.017453292519943295;
    // Speeds run from 0.5 to 2.1 pixels, well under the 12-pixel box and the 16-pixel tile, so one
    // step cannot carry a box past either.
    const double speed = 0.5 + (i % 5) * 0.4;
    return {std::cos(angle) * speed, std::sin(angle) * speed};
}

// The engine's world. root is declared before engine, which is built on it, so it is also
// destroyed after it; the shared pointers to the actors are released before the engine goes.
struct EngineSide {
    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Actor> tiles;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::pair<double, double>> speeds;
    const std::vector<int> groups{0, 1};

    EngineSide() {
        // A static switch, set before the engine is constructed and put back by the destructor, so
        // it does not leak out of this benchmark.
        Engine::NO_PHYSICS = true;
        engine = std::make_unique<Engine>(root, false);
        // The groups must exist before getGroup(0) and getGroup(1) are used below.
        for (int id : {0, 1, GameModel::REGION_ID}) engine->groups.set(id, std::make_unique<Group>(id, ""));
        // Groups 0 and 1 collide with themselves and with each other: the actors go into group 0,
        // the tiles into group 1.
        GameModel::collisionMap.assign(2, std::vector<bool>(2, true));
        auto grid = std::make_shared<Grid>(kCells * kTile, kCells * kTile, kTile, kTile);
        for (int r = 0; r < kCells; ++r)
            for (int c = 0; c < kCells; ++c)
                if (solidCell(c, r)) grid->setTile(c, r);
        ActorArgs ta;
        ta.engine = engine.get();
        // Far from the moving actors' IDs, which run from 1 to 1000.
        ta.ID = Utils::INTEGER_MAX;
        ta.groupID = GameModel::TERRAIN_ID;
        ta.width = ta.height = kCells * kTile;
        ta.isStationary = true;
        ta.shape = std::shared_ptr<Mask>(grid);
        tiles = Actor::create(ta);
        engine->getGroup(1)->addChild(tiles.get());
        for (int i = 0; i < kActors; ++i) {
            ActorArgs a;
            a.engine = engine.get();
            a.ID = i + 1;
            a.physicsMode = 1;
            auto actor = Actor::create(a);
            actor->cacheWidth = actor->cacheHeight = kSize;
            // A lattice of free places: 40 across, 25 down, 36 pixels apart.
            const double x = 40 + (i % 40) * 36, y = 40 + (i / 40) * 60;
            // Half the box is added to each coordinate: actor 0 is given 46, 46 where BareSide
            // stores the corner 40, 40.
            actor->resetReal(x + kSize / 2, y + kSize / 2);
            auto box = std::make_shared<Hitbox>(kSize, kSize, 0, 0, true, 0);
            auto list = std::make_shared<Masklist>(std::vector<std::shared_ptr<Mask>>{box}, actor.get());
            list->collideTypes = {0, 1};
            actor->set_shape(list);
            // The same mask list serves as shape and as HITBOX, so its collideTypes hold for both.
            actor->HITBOX = list;
            engine->getGroup(0)->addChild(actor.get());
            // The group was handed a raw pointer; this vector holds the shared ownership through
            // the run.
            actors.push_back(actor);
            speeds.push_back(velocity(i));
        }
    }
    ~EngineSide() { Engine::NO_PHYSICS = false; }

    void step() {
        for (size_t i = 0; i < actors.size(); ++i) {
            Actor& a = *actors[i];
            // Bound by reference, so a sign turned below lasts into the next step.
            auto& [vx, vy] = speeds[i];
            // The speed is written afresh before each move, because a zero found afterwards is
            // read as a blocked axis.
            a.xSpeed = vx;
            a.ySpeed = vy;
            a.moveActorBy(vx, vy, &groups);
            // A blocked axis turns round.
            if (a.xSpeed == 0) vx = -vx;
            if (a.ySpeed == 0) vy = -vy;
        }
    }
};

// The naive side: plain corner positions and a byte per cell, with the same starting places and
// velocities as the engine's actors.
struct BareSide {
    struct Box {
        double x, y;
    };
    std::vector<Box> boxes;
    std::vector<std::pair<double, double>> speeds;
    std::vector<uint8_t> cells;

    BareSide() : cells(kCells * kCells) {
        for (int r = 0; r < kCells; ++r)
            for (int c = 0; c < kCells; ++c) cells[static_cast<size_t>(r * kCells + c)] = solidCell(c, r);
        for (int i = 0; i < kActors; ++i) {
            boxes.push_back({40.0 + (i % 40) * 36, 40.0 + (i / 40) * 60});
            speeds.push_back(velocity(i));
        }
    }
    // True when a box with its corner at x, y meets no other box and no solid cell. The
    // comparisons are strict, so boxes that merely touch pass: one at 40 ends at 52 and does not
    // meet another starting at 52.
    bool free(size_t self, double x, double y) const {
        for (size_t j = 0; j < boxes.size(); ++j)
            if (j != self && x + kSize > boxes[j].x && y + kSize > boxes[j].y && boxes[j].x + kSize > x &&
                boxes[j].y + kSize > y)
                return false;
        // The last pixel, not the edge after it, picks the far cell: x = 36 covers pixels 36 to 47
        // and stays in column 2, while x = 40 reaches 51 and so column 3.
        const int c0 = static_cast<int>(std::floor(x / kTile)),
                  c1 = static_cast<int>(std::floor((x + kSize - 1) / kTile));
        const int r0 = static_cast<int>(std::floor(y / kTile)),
                  r1 = static_cast<int>(std::floor((y + kSize - 1) / kTile));
        // Clamping to the grid keeps the index inside cells.
        for (int r = std::max(r0, 0); r <= std::min(r1, kCells - 1); ++r)
            for (int c = std::max(c0, 0); c <= std::min(c1, kCells - 1); ++c)
                if (cells[static_cast<size_t>(r * kCells + c)]) return false;
        return true;
    }
    void step() {
        // Boxes move one after another, so later ones test against places already updated. With
        // two calls of free per box and up to 1,000 boxes looked at in each, a step costs up to
        // about two million comparisons.
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto& [vx, vy] = speeds[i];
            if (free(i, boxes[i].x + vx, boxes[i].y))
                boxes[i].x += vx;
            else
                vx = -vx;
            // The y test uses the x just settled above, so a box blocked on one axis can still
            // slide along the other.
            if (free(i, boxes[i].x, boxes[i].y + vy))
                boxes[i].y += vy;
            else
                vy = -vy;
        }
    }
};

void SimpleMove(benchmark::State& state) {
    EngineSide engine;
    BareSide bare;
    const double startX = engine.actors.front()->realX;
    const bench::SideBySide times = bench::runSideBySide(
        state, [&] { engine.step(); }, [&] { bare.step(); });
    const double engineMs = times.engineMs(), bareMs = times.bareMs();
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = engineMs / bareMs;
    // The net shift of actor 0, in which reversals cancel out; a value other than zero shows that
    // the engine side really moved.
    state.counters["moved_px"] = engine.actors.front()->realX - startX;
    results.push_back({engineMs, bareMs});
}

// The fixed iteration count spares the library's trial runs, so each repetition adds one entry to
// results, from freshly built worlds.
BENCHMARK(SimpleMove)->Iterations(100)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Prints nothing when a filter left the benchmark out, as results is then empty.
    for (const auto& [engineMs, bareMs] : results)
        std::printf("1,000 actors: moveActorBy %.3f ms per step, naive all-pairs %.3f ms, ratio %.2f\n",
                    engineMs, bareMs, engineMs / bareMs);
    return 0;
}
