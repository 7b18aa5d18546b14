// Whole frames of drawing, offscreen (SDL_VIDEODRIVER=offscreen): 2,000 animated sheet sprites
// (4 frames of 16 × 16, each advanced by a frame's worth of time and repainted when its frame
// changed) and 200 lines of text drawn through the drawing context in the built-in font. Each
// iteration is one frame and ends with glFinish, so the times (milliseconds per frame) include
// the rasteriser's work.

#include <benchmark/benchmark.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/G.h"
#include "graphics/SheetAnimation.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "platform/Sprite.h"
#include "BenchStage.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

// Builds one scene on first use and times whole frames of it in three mixes: sprites, text, or
// both. The benchmark functions only pick the flags; runFrames attaches the shared sprites to the
// stage, steps the animations, rebuilds the text and runs the frame. The scene outlives each run,
// so runFrames has to detach and clear what it added, while the animations carry on from where the
// last run left them.
constexpr int kSprites = 2000;
constexpr int kLines = 200;
// About 15.4 ms, so the durations of 80 to 120 ms each span roughly five to eight frames.
constexpr double kFrameMs = 1000.0 / 65;

struct Scene {
    std::unique_ptr<platform::Stage> stage;
    std::vector<int> durations{100, 120, 80, 100};
    std::vector<std::shared_ptr<SheetAnimation>> animations;
    std::shared_ptr<platform::Sprite> actors = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> overlay = std::make_shared<platform::Sprite>();
    std::unique_ptr<G> g;
};

Scene& scene() {
    static Scene s = [] {
        Scene sc;
        sc.stage = bench::offscreenStage();
        auto image = std::make_shared<platform::BitmapData>(64, 16, true, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x)
                image->setPixel32(x, y,
                                  0xFF000000u | static_cast<uint32_t>((x * 4) << 16 | (y * 16) << 8 | 0x80));
        // A fixed seed gives the same layout in every run. The top 24 bits of the state are
        // divided by 2^24, so the result lies in [0, 1).
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<double>(seed >> 8) / 16777216.0;
        };
        for (int i = 0; i < kSprites; ++i) {
            auto anim = SheetAnimation::create(image, 4, 4, 1, &sc.durations, true, nullptr);
            auto holder = std::make_shared<platform::Sprite>();
            holder->x = 8 + next() * (864 - 16);
            holder->y = 8 + next() * (480 - 16);
            // Different start frames and up to 100 ms of head start spread the repaints over many
            // frames instead of bunching them in one.
            anim->setFrame(i % 4);
            anim->update(next() * 100);
            if (i % 5 == 0) {
                anim->tint = true;
                anim->redValue = 1, anim->greenValue = 0.5, anim->blueValue = 0.5;
            }
            anim->updateBitmap();
            holder->addChild(anim);
            sc.actors->addChild(holder);
            sc.animations.push_back(anim);
        }
        DefaultFontGenerator::builtInFont();
        sc.g = std::make_unique<G>();
        // Points into the heap-held overlay sprite, so it stays valid when the Scene itself is
        // moved.
        sc.g->graphics = &sc.overlay->graphics;
        return sc;
    }();
    return s;
}

void runFrames(benchmark::State& state, bool animations, bool text) {
    Scene& sc = scene();
    // The set-up never touches the stage, so a failed start shows up only here.
    if (!sc.stage) {
        state.SkipWithError("no stage (SDL or OpenGL did not start)");
        return;
    }
    if (animations) sc.stage->addChild(sc.actors);
    sc.stage->addChild(sc.overlay);
    const std::string line = "Score 00123  Lives 3  The Vorrim: level 7";
    for (auto _ : state) {
        if (animations) {
            for (auto& anim : sc.animations) {
                anim->update(kFrameMs);
                if (anim->needsBitmapUpdate()) anim->updateBitmap();
            }
        }
        if (text) {
            // Without this each frame's text would pile up on the last one's.
            sc.overlay->graphics.clear();
            for (int i = 0; i < kLines; ++i) sc.g->drawString(line, (i % 4) * 216, (i / 4) * 9 + 2);
        }
        sc.stage->runFrame();
        glFinish();
    }
    state.counters["draw calls"] = sc.stage->drawCalls();
    // The next run adds its own choice of sprites, so none may stay attached.
    sc.stage->removeChildren();
    sc.overlay->graphics.clear();
}

void BM_AnimatedSprites(benchmark::State& state) {
    runFrames(state, true, false);
}
void BM_TextLines(benchmark::State& state) {
    runFrames(state, false, true);
}
void BM_SpritesAndText(benchmark::State& state) {
    runFrames(state, true, true);
}

}  // namespace

BENCHMARK(BM_AnimatedSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesAndText)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
