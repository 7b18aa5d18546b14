// Thousands of headless frames must not grow the process: the offscreen driver keeps every
// vertex buffer a frame used until the frame's commands are flushed, and a renderer that makes
// fresh buffers per batch without flushing grows by tens of megabytes per thousand frames. Nor
// may a busy machine grow it: a software rasterizer that falls behind leaves frames queued, and
// only a bound on the frames in flight keeps them from piling up.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "StageFixture.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

#if defined(__SANITIZE_ADDRESS__)
#define MEASURE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEASURE_UNDER_ASAN 1
#endif
#endif
#ifdef MEASURE_UNDER_ASAN
// The sanitizer run-time's (declared here: not every compiler installs its header).
extern "C" void __sanitizer_purge_allocator();
// Its allocator's own bookkeeping grows over these frames too (by about 70 MB, levelling off).
constexpr long kBoundKB = 200 * 1024;
#else
constexpr long kBoundKB = 48 * 1024;
#endif

using namespace platform;

namespace {

// Resident memory of this process in kB (VmRSS of /proc/self/status), -1 when unreadable.
long memoryKB() {
#ifdef MEASURE_UNDER_ASAN
    __sanitizer_purge_allocator();  // freed blocks waiting in the quarantine are not growth
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class RenderMemory : public testsupport::StageTest {};

TEST_F(RenderMemory, ResidentMemoryStaysFlatOverThousandsOfFrames) {
    ASSERT_GT(memoryKB(), 0) << "no VmRSS in /proc/self/status";
    // A frame of many draw calls, as a scene has: tile batches on two sheets alternating with
    // bitmaps and vector shapes. (No blend mode that copies the target: that copy flushes.)
    auto sheetA = std::make_shared<Tilesheet>(std::make_shared<BitmapData>(32, 32, true, 0xFF804020));
    auto sheetB = std::make_shared<Tilesheet>(std::make_shared<BitmapData>(32, 32, true, 0xFF204080));
    for (auto* sheet : {sheetA.get(), sheetB.get()}) sheet->addTileRect({0, 0, 16, 16});
    std::vector<double> tiles;
    for (int i = 0; i < 40; ++i) tiles.insert(tiles.end(), {i % 10 * 20.0, i / 10 * 20.0, 0});
    std::vector<std::shared_ptr<Sprite>> layers;
    for (int i = 0; i < 12; ++i) {
        auto layer = std::make_shared<Sprite>();
        (i % 2 ? sheetB : sheetA)->drawTiles(layer->graphics, tiles);
        stage->addChild(layer);
        auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0x80FFFFFF));
        bitmap->x = i * 30;
        stage->addChild(bitmap);
        auto shape = std::make_shared<Sprite>();
        shape->graphics.beginFill(0x00FF00, 0.5);
        shape->graphics.drawCircle(100 + i * 40, 300, 8);
        stage->addChild(shape);
        layers.push_back(layer);
    }
    ASSERT_GE(
        [&] {
            stage->runFrame();
            return stage->drawCalls();
        }(),
        30);

    for (int i = 0; i < 500; ++i) stage->runFrame();  // the driver's caches and pools fill up
    const long warm = memoryKB();
    {
        // The machine busy beside the frames, a spinning thread per core: the rasterizer's own
        // threads then fall behind the frames sent to them.
        std::atomic<bool> done{false};
        std::vector<std::thread> load;
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            load.emplace_back([&done] {
                volatile uint64_t spin = 0;
                while (!done.load(std::memory_order_relaxed)) spin = spin + 1;
            });
        for (int i = 0; i < 3000; ++i) {
            layers[i % layers.size()]->x = i % 7;  // the content moves, as in play
            stage->runFrame();
        }
        done = true;
        for (std::thread& t : load) t.join();
    }
    const long end = memoryKB();
    // Generous: allocator noise stays well under it, while the fault grew by over 300 MB over
    // these frames.
    EXPECT_LT(end - warm, kBoundKB) << "resident memory went from " << warm << " kB to " << end << " kB";
}

}  // namespace
