// A whole engine step with 1,000 physics actors (boxes and balls of 16 pixels on the ground of the
// fixture scene in tests/fixtures/physics) beside the bare library stepping the same bodies and
// copying their 1,000 transforms out, in the same run; the ratio of the two is printed.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../tests/fixtures/FixtureLibrary.h"
#include "SideBySide.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

// 1,000 actors in 40 columns make 25 rows.
constexpr int kActors = 1000, kColumns = 40;
// Steps run in both worlds before timing starts, so the bodies have had time to fall and meet
// before anything is measured.
constexpr int kWarmUp = 100;

std::filesystem::path fixtures() {
    return std::filesystem::path(ZENTREL_FIXTURES);
}

// A file that cannot be opened gives an empty string and no error; a scene that fails to load
// because of it is caught by the checks in ActorStep.
std::string text(const std::string& path) {
    std::ifstream in(fixtures() / path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts `what` ahead of the first `before`. Given a closing tag, the new elements become the last
// children of that element; if the tag is absent, the text comes back unchanged.
std::string inserted(std::string text, const std::string& before, const std::string& what) {
    const auto at = text.find(before);
    if (at != std::string::npos) text.insert(at, what);
    return text;
}

// The engine on the physics fixture scene, its placed actors replaced by a grid of 1,000.
struct EngineScene {
    // The order matters: clock and library first, then the overrides, and only then the engine,
    // which must find the changed files when it begins scene 24.
    EngineScene() {
        clock.install();
        fixtures::FixtureLibrary& lib = fixtures::installLibrary(fixtures() / "game");
        lib.overrides["assets/data/resources.xml"] =
            inserted(text("game/assets/data/resources.xml"), "</resources>", text("physics/resources.xml"));
        lib.overrides["assets/data/game.xml"] =
            inserted(text("game/assets/data/game.xml"), "</cgroups>", text("physics/cgroups.xml"));
        lib.overrides["assets/data/scene-24.xml"] = text("physics/scene-24.xml");
        // The length is given because the literal contains zero bytes; without it the string would
        // end at the first one.
        lib.overrides["assets/data/scene-24.scn"] = std::string("\0\0\0\x08\0\0\0\x04\0\0\0\0", 12);
        Engine::stage = nullptr;
        Engine::createFadeIn = [] { return nullptr; };
        engine = std::make_unique<Engine>(root, false);
        engine->begin(24);
        auto* box = dynamic_cast<ActorType*>(Data::get().findResource(31));
        auto* ball = dynamic_cast<ActorType*>(Data::get().findResource(32));
        // A missing resource, or one that is not an actor type, leaves `actors` empty, which
        // ActorStep reports as a scene that did not load.
        if (!box || !ball) return;
        for (ActorType* t : {box, ball}) {
            // Loops over a copy, so removing actors cannot disturb the list being walked.
            const std::vector<Actor*> placed = engine->getActorsOfType(t);
            for (Actor* a : placed) engine->removeActor(a);
        }
        // Boxes and balls alternate. Actor 41, for example, is a ball in column 1 of row 1, at x =
        // 12 + 21 = 33 and y = 8 + 17 = 25. The spacing of 21 by 17 pixels exceeds their size of
        // 16, so none overlap at the start.
        for (int i = 0; i < kActors; ++i)
            actors.push_back(engine->createActorOfType(i % 2 ? ball : box, 12 + (i % kColumns) * 21.0,
                                                       8 + (i / kColumns) * 17.0, 4));
    }
    ~EngineScene() {
        // The engine goes first, while the data and assets it was built on are still there.
        engine.reset();
        Engine::createFadeIn = nullptr;
        Data::reset();
        platform::Assets::reset();
    }
    void step() { engine->update(Engine::STEP_SIZE); }

    platform::LogCapture quiet;
    platform::FakeClock clock{1000};
    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    // Plain pointers to actors that belong to the engine, not to be used once it is reset.
    std::vector<Actor*> actors;
};

// The bare library with the same bodies and the same ground.
struct BareScene {
    struct Transform {
        double x, y, angle;
    };
    // Every body copied from the engine's world, fixtures and all, in the same order.
    BareScene(const std::vector<Actor*>& actors, const Actor& ground) : world(b2Vec2(0, 10)) {
        // These switches, like the gravity above, have to agree with the engine's world, or the
        // two simulations drift apart and same_state drops to 0. With sleeping off, resting bodies
        // keep costing time in each step.
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetWarmStarting(true);
        b2BodyDef groundDef;
        world.CreateBody(&groundDef);
        // The ground is copied before the actors and left out of `bodies`, so bodies[i] always
        // belongs to actors[i].
        copy(ground.body.raw());
        for (Actor* a : actors) bodies.push_back(copy(a->body.raw()));
        transforms.resize(bodies.size());
    }
    // Rebuilds a body in this world. Velocities are not carried over, so the source should not
    // have begun to move.
    b2Body* copy(const b2Body* from) {
        b2BodyDef def;
        def.type = from->GetType();
        def.position = from->GetPosition();
        def.angle = from->GetAngle();
        def.fixedRotation = from->IsFixedRotation();
        b2Body* body = world.CreateBody(&def);
        for (const b2Fixture* f = from->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // Borrowing the engine's shape is enough, because CreateFixture clones it.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            body->CreateFixture(&fd);
        }
        // Has to follow the fixtures: each CreateFixture with a density recomputes the mass, and
        // this puts the engine's own values back. It has no effect on a body that is not dynamic,
        // such as the ground.
        b2MassData mass;
        from->GetMassData(&mass);
        body->SetMassData(&mass);
        body->SetGravityScale(from->GetGravityScale());
        body->SetLinearDamping(from->GetLinearDamping());
        body->SetAngularDamping(from->GetAngularDamping());
        return body;
    }
    void step() {
        // Time step and iteration counts must equal those of the engine's step for the bodies to
        // stay in the same places.
        world.Step(0.01f, 3, 3);
        world.ClearForces();
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Box2D works in metres and radians. Ten pixels make a metre, so 12.5 becomes 125, and
            // 57.29… is 180 / π for degrees.
            const b2Vec2 p = bodies[i]->GetPosition();
            transforms[i] = {p.x * 10.0, p.y * 10.0, bodies[i]->GetAngle() * 57.29577951308402};
        }
    }
    b2World world;
    // The bodies belong to `world`, which frees them when it is destroyed.
    std::vector<b2Body*> bodies;
    std::vector<Transform> transforms;
};

std::vector<std::pair<double, double>> results;

// Both step in turn, which first alternating, so the machine's load falls on both alike.
void ActorStep(benchmark::State& state) {
    EngineScene engine;
    // Catches every way the scene can fall short, including the early return in EngineScene,
    // before anything is dereferenced.
    if (engine.actors.size() != kActors || !engine.engine->world) {
        state.SkipWithError("the fixture scene did not load");
        return;
    }
    Group* terrain = engine.engine->getGroup(GameModel::TERRAIN_ID);
    if (!terrain || terrain->list.empty() || !terrain->list[0]->body) {
        state.SkipWithError("the fixture scene has no ground");
        return;
    }
    // Copied before the warm-up, so both worlds start from the same state. Only the first terrain
    // actor is taken, which means the scene's whole floor has to be that one actor.
    BareScene bare(engine.actors, *terrain->list[0]);
    // Read before the warm-up, so the distances reported below cover all 600 steps, 100 of warm-up
    // and 500 timed.
    const double startY = engine.actors.back()->realY;
    for (int i = 0; i < kWarmUp; ++i) {
        engine.step();
        bare.step();
    }
    const bench::SideBySide times = bench::runSideBySide(
        state, [&] { engine.step(); }, [&] { bare.step(); });
    const double engineMs = times.engineMs();
    const double bareMs = times.bareMs();
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = engineMs / bareMs;
    // Both worlds simulate the same thing: the same bodies end at the same places.
    bool same = true;
    // Compares exactly, with no tolerance: the same operations on the same starting values should
    // give identical results. The first mismatch ends the loop.
    for (size_t i = 0; same && i < engine.actors.size(); ++i) {
        const Vec2 p = engine.actors[i]->body.getPosition();
        same = p.x == bare.bodies[i]->GetPosition().x && p.y == bare.bodies[i]->GetPosition().y;
    }
    state.counters["same_state"] = same ? 1 : 0;
    // How far the last actor moved in each world; the two agree when the worlds do.
    state.counters["moved_px"] = engine.actors.back()->realY - startY;
    state.counters["bare_moved_px"] = bare.transforms.back().y - startY;
    // Recorded even when same_state is 0, so check that counter before trusting the ratio.
    results.push_back({engineMs, bareMs});
}

// The count is fixed and both scenes are rebuilt for each repetition, so every repetition times
// the same 500 steps of the simulation.
BENCHMARK(ActorStep)->Iterations(500)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // One line for each repetition that was not skipped.
    for (const auto& [engineMs, bareMs] : results)
        std::printf("engine step %.3f ms, bare step and copy %.3f ms, ratio %.2f\n", engineMs, bareMs,
                    engineMs / bareMs);
    return 0;
}
