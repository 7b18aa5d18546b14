// Time to decode the game's own images (every PNG under assets/), from memory, into ARGB pixels.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/BitmapData.h"

namespace {

// The PNG files are read into memory once, before the first timing starts, and each round then
// decodes the whole set, so disk reads stay out of the measured loop. Byte and pixel totals summed
// over all rounds become the throughput figures at the end.
struct Image {
    std::vector<uint8_t> bytes;
    std::string path;
};

const std::vector<Image>& gameImages() {
    // The library may call the benchmark several times while it settles the iteration count; the
    // static makes later calls reuse the loaded files.
    static const std::vector<Image> images = [] {
        std::vector<Image> found;
        auto root = std::filesystem::path(ZENTREL_SOURCE_DIR) / "assets";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            // The match is case-sensitive: a name ending in .PNG is passed over.
            if (entry.path().extension() != ".png") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            found.push_back({{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                             entry.path().string()});
        }
        return found;
    }();
    return images;
}

void BM_DecodeGameImages(benchmark::State& state) {
    const auto& images = gameImages();
    if (images.empty()) {
        state.SkipWithError("no PNG under assets/");
        return;
    }
    size_t bytes = 0, pixels = 0;
    for (auto _ : state) {
        for (const auto& image : images) {
            auto bmp = platform::BitmapData::decode(image.bytes, image.path);
            if (!bmp) {
                state.SkipWithError("an image of the game did not decode");
                return;
            }
            benchmark::DoNotOptimize(bmp->pixels().data());
            bytes += image.bytes.size();
            pixels += bmp->pixels().size();
        }
    }
    // Counts the compressed file bytes, not the decoded pixels.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["images"] = static_cast<double>(images.size());
    // The rate flag divides by the measured time: 3,000,000 pixels in 2 seconds shows as 1.5.
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeGameImages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
