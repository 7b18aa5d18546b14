// Collision events of a resting scene: 1,000 boxes of 1 x 1 m in 10 rows of 100 laid like bricks
// on a floor (about 2,000 touching contacts), every box with its own collision listener and the
// scene with listeners on the boxes' type pair and group pair. Per step the engine builds and
// refreshes each box's records and delivers them: the box's own listener, then the dispatch
// (once per pair of actors and step). Beside it, in the same run on the same world, a bare walk
// of the world's contact list reads each touching contact's manifold into one scratch record
// and calls the same closures as often: both boxes' own listeners and the two scene-wide ones.
// The world itself is not stepped in either: only the collision handling is timed.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "SideBySide.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/physics/B2ContactListener.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Sprite.h"

namespace {

using namespace zentrel;

constexpr int ROWS = 10, COLUMNS = 100;
// Neighbours in a row do not touch; every other row is laid half a box over, like bricks, so a
// box rests on two below it.
constexpr double PITCH = 1.05;
constexpr int TYPE = 5, GROUP = 3;
constexpr int SETTLE = 300;
constexpr int64_t STEPS = 500;

bench::Results results;

using Listeners = ListenerList<Collision&>;

struct Scene {
    Scene() : engine(root, false) {
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        GameModel::collisionMap.assign(4, std::vector<bool>(4, true));
        engine.world = std::make_unique<PhysicsWorld>(Vec2{0, 10});
        engine.world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
        own = std::make_shared<Listeners::Function>([this](Collision& c, Listeners&) { work(c); });
        sceneWide = std::make_shared<Listeners::Function>([this](Collision& c, Listeners&) { work(c); });
        add(0, COLUMNS * PITCH / 2 + 1, ROWS + 1, COLUMNS * PITCH / 2 + 2, 1, true);
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                add(1 + static_cast<int>(boxes.size()), 1.5 + c * PITCH + (r % 2) * PITCH / 2, ROWS - 0.5 - r,
                    0.5, 0.5, false);
        for (int k : {TYPE, GROUP + Actor::GROUP_OFFSET}) {
            auto list = std::make_shared<Listeners>();
            list->add(sceneWide);
            engine.collisionListeners[k][k] = list;
        }
        for (int i = 0; i < SETTLE; ++i) engine.world->step(0.01, 3, 3);
    }
    void add(int id, double x, double y, double hw, double hh, bool still) {
        ActorArgs a;
        a.engine = &engine;
        a.ID = id;
        a.typeID = still ? 1 : TYPE;
        a.groupID = still ? GameModel::TERRAIN_ID : GROUP;
        a.x = x;
        a.y = y;
        a.isStationary = still;
        a.shape = ShapeDef(PolygonDef{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}});
        auto actor = std::make_shared<Actor>(a);
        actor->body.setFixedRotation(true);
        if (!still) {
            actor->collisionListeners.add(own);
            actor->collisionListenerCount = 1;
            boxes.push_back(actor.get());
        }
        actors.push_back(std::move(actor));
    }
    // What every listener does: reads the record.
    void work(const Collision& c) {
        sink += c.points->size() + (c.thisFromBottom ? 1 : 0) + (c.otherActor ? 1 : 0);
        ++calls;
    }
    // The engine's way: the step's pairs forgotten, then each box's collision handling.
    void engineStep() {
        engine.clearCollisionPairs();
        for (Actor* a : boxes)
            if (a->wantsCollisionEvents()) a->handleCollisions();
    }
    // The bare way over the same contacts: the manifold into one scratch record, both boxes'
    // own closures and, for a pair of two boxes, the two scene-wide ones.
    void bareStep() {
        Listeners none;
        for (b2Contact* c = engine.world->raw()->GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            auto* a = static_cast<Actor*>(B2ContactListener::ownerOf(c->GetFixtureA()));
            auto* b = static_cast<Actor*>(B2ContactListener::ownerOf(c->GetFixtureB()));
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            scratch.points->clear();
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                scratch.points->emplace_back(wm.points[i].x, wm.points[i].y, wm.normal.x, wm.normal.y);
            scratch.thisFromBottom = wm.normal.y > 0;
            for (Actor* side : {a, b}) {
                if (side->collisionListenerCount == 0) continue;
                scratch.thisActor = side;
                scratch.otherActor = side == a ? b : a;
                (*own)(scratch, none);
            }
            if (a->typeID == TYPE && b->typeID == TYPE) {
                (*sceneWide)(scratch, none);
                (*sceneWide)(scratch, none);
            }
        }
    }

    platform::Sprite root;
    Engine engine;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<Actor*> boxes;
    Listeners::Handle own, sceneWide;
    Collision scratch;
    size_t sink = 0;
    int64_t calls = 0;
};

void RestingCollisions(benchmark::State& state) {
    Scene scene;
    scene.engineStep();  // the records are made once; the timed steps refresh and deliver
    scene.calls = 0;
    scene.engineStep();
    const int64_t engineCalls = scene.calls;
    scene.calls = 0;
    scene.bareStep();
    const int64_t bareCalls = scene.calls;
    int touching = 0;
    for (b2Contact* c = scene.engine.world->raw()->GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching();
    const bench::SideBySide times = bench::runSideBySide(
        state, [&] { scene.engineStep(); }, [&] { scene.bareStep(); });
    benchmark::DoNotOptimize(scene.sink);
    state.counters["contacts"] = touching;
    state.counters["engine_calls"] = static_cast<double>(engineCalls);
    state.counters["bare_calls"] = static_cast<double>(bareCalls);
    bench::record(state, times, results);
}

BENCHMARK(RestingCollisions)->Iterations(STEPS)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printMedians(results, "collision handling and dispatch", "bare contact walk");
    return 0;
}
