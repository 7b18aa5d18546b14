// The anchor sprite scene: 10,000 actors with 32 × 32 sheet animations of 4 frames, each turning
// and animating, at alpha 0.8 on an 864 × 480 stage, drawn offscreen (SDL_VIDEODRIVER=offscreen)
// through the actors' step and the engine's frame end (display transforms, repainted frames),
// beside a bare GL batch of the same turned quads rebuilt each frame, in the same run. Each frame
// ends with glFinish, so the times include the rasteriser's work; the ratio is printed.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "SideBySide.h"
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "BenchStage.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Tilesheet.h"

using namespace zentrel;

namespace {

// The sheet is one row of kFrames cells, 4 × 32 = 128 pixels wide and 32 high. The actors'
// animation and the bare batch's texture coordinates both derive from these sizes.
constexpr int kActors = 10000, kFrame = 32, kFrames = 4;
constexpr int kWidth = 864, kHeight = 480;
// Animation time per frame is fixed at about 16.67 ms however long a frame really takes, so both
// ways do the same turning on any machine.
constexpr double kFrameMs = 1000.0 / 60;
constexpr float kAlpha = 0.8f;

// The engine's frame end, reachable from here.
class DrawingEngine : public Engine {
public:
    using Engine::Engine;
    void frameEnd() { updateActorsForDrawing(); }
};

std::shared_ptr<platform::BitmapData> sheetImage() {
    auto image = std::make_shared<platform::BitmapData>(kFrame * kFrames, kFrame, true, 0);
    // Red climbs to 127 * 2 = 254 and green to 31 * 8 = 248, so with these sizes neither spills
    // into the next channel. A larger cell or more frames would need smaller factors. The top byte
    // keeps every pixel opaque, leaving kAlpha as the only source of transparency.
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame * kFrames; ++x)
            image->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>((x * 2) << 16 | (y * 8) << 8 | 0x60));
    return image;
}

// Owns the engine and its actors. Members are destroyed in reverse order, so the log capture and
// the durations outlast everything that is built after them.
struct ActorScene {
    ActorScene() {
        Engine::stage = nullptr;
        Engine::SCALE = 1;
        engine = std::make_unique<DrawingEngine>(*root, false);
        // The fixed seed gives every repetition the same scene. The generator relies on unsigned
        // wrap-around, and dropping the low 8 bits leaves 24, so dividing by 2^24 yields a value
        // from 0 up to but not including 1.
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<double>(seed >> 8) / 16777216.0;
        };
        auto image = sheetImage();
        for (int i = 0; i < kActors; ++i) {
            ActorArgs args;
            args.engine = engine.get();
            args.ID = i;
            args.physicsMode = 2;
            args.width = args.height = kFrame;
            auto a = Actor::create(args);
            // Every actor is given the address of the one durations vector, which therefore has to
            // live as long as the scene.
            a->addAnim(0, "spin", image, kFrames, kFrame, kFrame, kFrames, 1, kFrame / 2.0, kFrame / 2.0,
                       &durations, true, nullptr);
            a->switchAnimation("spin");
            // A quarter of the actors starts on each frame, so all four cells of the sheet are in
            // use from the beginning.
            a->setCurrentFrame(i % kFrames);
            // Positions are top left corners: x stays below 864 - 32 = 832 and y below 448. Only
            // the unturned cell is sure to fit, since a turned corner reaches about 22.6 pixels
            // from the centre instead of 16.
            a->resetReal(next() * (kWidth - kFrame), next() * (kHeight - kFrame));
            a->realAngle = next() * 360;
            a->rSpeed = 90;  // degrees a second
            a->alpha = kAlpha;
            layer->addChild(a);
            engine->allActors.set(i, a.get());
            // The move comes last because it empties `a`, which the layer and the engine's table
            // still need above. The table holds a plain pointer; the layer and this vector share
            // ownership.
            actors.push_back(std::move(a));
        }
        root->addChild(layer);
    }
    ~ActorScene() {
        // Takes the actors out of the engine's table before the engine goes, while all of them are
        // still alive.
        for (const auto& a : actors) engine->allActors.clr(a->ID);
        engine.reset();
    }
    // One frame's work before drawing: the actors' step and the engine's frame end.
    void prepare() {
        // The step has to come before the frame end, which carries the new angles and frames over
        // to what is drawn.
        for (const auto& a : actors) a->innerUpdate(kFrameMs, false);
        engine->frameEnd();
    }

    platform::LogCapture quiet;
    std::vector<int> durations{100, 120, 80, 100};
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::unique_ptr<DrawingEngine> engine;
    std::vector<std::shared_ptr<Actor>> actors;
};

// The same quads, turned and cut from the same sheet, built straight into a vertex list and
// drawn by bare GL with one call.
struct BareBatch {
    // Needs a current GL context, and a scene that has not been stepped yet, so that both ways
    // start from the same angles.
    explicit BareBatch(const ActorScene& scene) : sheet(std::make_shared<platform::Tilesheet>(sheetImage())) {
        for (int i = 0; i < kFrames; ++i)
            sheet->addTileRect({static_cast<double>(i * kFrame), 0, kFrame, kFrame});
        // A one-time snapshot: the quads keep their place and frame number from here on, and only
        // their angle advances. Adding half a cell turns the actor's corner into the centre the
        // quad is turned about.
        for (const auto& a : scene.actors)
            quads.push_back(
                {a->realX + kFrame / 2.0, a->realY + kFrame / 2.0, a->realAngle, a->getCurrentFrame()});
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // The default minifying filter expects mipmaps, and only level 0 is uploaded, so without
        // this the texture would be incomplete and not sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const auto& img = *sheet->bitmapData();
        // GL_BGRA with unsigned bytes matches a 0xAARRGGBB pixel as it lies in little-endian
        // memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width(), img.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     img.pixels().data());
    }
    // The context must still exist here, which holds because ActorDrawing declares the stage
    // before the batch.
    ~BareBatch() { glDeleteTextures(1, &tex); }
    struct Quad {
        double x, y, angle;
        int frame;
    };
    void frame(SDL_Window* window) {
        vertices.clear();
        const double w = static_cast<double>(kFrame * kFrames);
        for (Quad& q : quads) {
            // Advances by 90 * 16.67 / 1000 = 1.5 degrees a frame, the same as the actors' rSpeed.
            q.angle += 90 * kFrameMs / 1000;
            const double c = std::cos(q.angle * Actor::DEG_TO_RAD), s = std::sin(q.angle * Actor::DEG_TO_RAD);
            // Frame 2 spans 64 / 128 = 0.5 to 96 / 128 = 0.75. `w` is a double, so the division
            // keeps its fraction.
            const double u0 = q.frame * kFrame / w, u1 = (q.frame + 1) * kFrame / w;
            // Turns the offset about the centre, then moves it into place. With y pointing down,
            // positive angles turn clockwise: at 90 degrees the corner (-16, -16) lands at (16,
            // -16), the top right.
            auto corner = [&](double dx, double dy, double u, double v) {
                vertices.push_back({static_cast<float>(q.x + dx * c - dy * s),
                                    static_cast<float>(q.y + dx * s + dy * c), static_cast<float>(u),
                                    static_cast<float>(v)});
            };
            const double h = kFrame / 2.0;
            // Two triangles sharing the diagonal from top left to bottom right, six vertices a
            // quad and 60,000 for the whole batch.
            corner(-h, -h, u0, 0), corner(h, -h, u1, 0), corner(h, h, u1, 1);
            corner(-h, -h, u0, 0), corner(h, h, u1, 1), corner(-h, h, u0, 1);
        }
        // The stage draws in the same context, so its program and buffer are unbound first. With a
        // buffer still bound, the vertex pointers below would be read as offsets into it.
        glUseProgram(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is kHeight and top is 0, which puts the origin at the top left with y downwards,
        // like the actors' coordinates.
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, tex);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, kAlpha);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // Taken only after the list is complete, since a growing vector moves its storage. Both
        // pointers step over whole V records.
        glVertexPointer(2, GL_FLOAT, sizeof(V), &vertices[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(V), &vertices[0].u);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        // Switched off again so that the stage's next frame does not inherit them.
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    struct V {
        float x, y, u, v;
    };
    std::shared_ptr<platform::Tilesheet> sheet;
    std::vector<Quad> quads;
    std::vector<V> vertices;
    GLuint tex = 0;
};

std::vector<std::pair<double, double>> results;

// Engine frames and bare frames in turn, which first alternating, so the machine's load falls
// on both alike.
void ActorDrawing(benchmark::State& state) {
    // Declared first so that it is destroyed last: the scene's sprites and the batch's texture go
    // while the window and its context still exist.
    auto stage = bench::offscreenStage();
    if (!stage) {
        // Returning here adds nothing to `results`, so main prints no line for a skipped run.
        state.SkipWithError("no stage (SDL or OpenGL did not start)");
        return;
    }
    ActorScene scene;
    BareBatch bare(scene);
    stage->addChild(scene.root);
    auto* window = static_cast<SDL_Window*>(stage->nativeWindow());
    auto engineFrame = [&] {
        scene.prepare();
        stage->runFrame();
        glFinish();
    };
    const bench::SideBySide times = bench::runSideBySide(state, engineFrame, [&] { bare.frame(window); });
    const double engineMs = times.engineMs();
    const double bareMs = times.bareMs();
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = engineMs / bareMs;
    state.counters["draw_calls"] = stage->drawCalls();
    results.push_back({engineMs, bareMs});
    // The stage outlives the scene, so it lets go of the scene's root before the scene is torn
    // down.
    stage->removeChildren();
}

// Each iteration draws one frame of each way, so a repetition times 100 of both, 50 in either
// order. The library's own time covers the two together; the split is in the counters.
BENCHMARK(ActorDrawing)->Iterations(100)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // One line for each completed repetition, printed after the library's own report.
    for (const auto& [engineMs, bareMs] : results)
        std::printf("engine frame %.3f ms, bare GL batch %.3f ms, ratio %.2f\n", engineMs, bareMs,
                    engineMs / bareMs);
    return 0;
}
