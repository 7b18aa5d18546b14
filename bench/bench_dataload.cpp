// Time the game takes to load its data at start-up, as the engine does it: the game's own asset
// library over the game folder's manifest, the font builder installed, then the data loader and
// the scene list. Each data set also reports the fastest load, pugixml's fastest parse of the same
// four data files, and the one as a multiple of the other ("x pugixml"):
// - 0: the game's own data (the build's game folder);
// - 10000: the same with 10,000 more resources in its resource list (sprites with looping
//   animations, actor types, tilesets, sounds and backgrounds in turn), served from a scratch
//   folder whose manifest points at the game's files.
// BM_DataTeardown times dropping the loaded data again, as the game does once at exit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/DefaultAssetLibrary.h"
#include "graphics/fonts/FontBuilder.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/Font.h"
#include "platform/Log.h"
#include "platform/Serializer.h"

using namespace zentrel;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {Data::GAME_FILE, Data::RESOURCE_FILE, Data::SCENE_FILE, Data::BEHAVIOR_FILE};

// n resources in the real format, ids from 1000 on. They belong to an atlas the game does not
// have, so no image is read.
std::string generateResources(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(1000 + i);
        const std::string head = " id=\"" + id + "\" name=\"R" + id + "\" atlasID=\"3\"";
        switch (i % 5) {
            case 0:
                s += "<sprite" + head + " width=\"32\" height=\"32\" defaultAnimation=\"0\">\n";
                for (int a = 0; a < 2; ++a)
                    s += "<anim id=\"" + std::to_string(a) +
                         "\" name=\"A\" width=\"64\" height=\"32\" originx=\"16\" originy=\"16\" "
                         "numframes=\"2\" "
                         "across=\"2\" down=\"1\" loop=\"true\" sync=\"false\" durations=\"100,100\">"
                         "<poly id=\"0\" gid=\"3\" sensor=\"false\" data=\"4,0,0,32,0,32,32,0,32\" "
                         "density=\"1\" "
                         "fric=\"0.5\" rest=\"0\"/><circle id=\"1\" gid=\"3\" sensor=\"true\" data=\"8,8,8\" "
                         "density=\"0\" fric=\"0\" rest=\"0\"/></anim>\n";
                s += "</sprite>\n";
                break;
            case 1:
                s += "<actor" + head +
                     " fixedrot=\"false\" bodytype=\"2\" ldamp=\"0\" adamp=\"0\" fric=\"0.4\" rest=\"0\" "
                     "mass=\"1\" "
                     "inertia=\"1\" ignoreg=\"false\" continuous=\"false\" sprite=\"1000\" gid=\"3\" "
                     "physicsMode=\"0\" ascale=\"false\" pausable=\"true\" eventsnippetid=\"9\"><snippets>"
                     "<s id=\"7\" enabled=\"true\"><v id=\"0\" val=\"5\"/><v id=\"2\" val=\"\" list=\"1\">"
                     "<number order=\"0\" value=\"1.5\"/><text order=\"1\" value=\"left\"/></v></s>"
                     "<s id=\"12\" enabled=\"true\"><v id=\"0\" val=\"0.5\"/></s></snippets></actor>\n";
                break;
            case 2:
                s += "<tileset" + head + " across=\"4\" down=\"2\" tw=\"16\" th=\"16\">";
                for (int t = 0; t < 8; ++t)
                    s += "<tile id=\"" + std::to_string(t) + "\" collision=\"" + std::to_string(t % 2 - 1) +
                         "\" data=\"\" frames=\"" + std::to_string(t) + "\" durations=\"0\"/>";
                s += "</tileset>\n";
                break;
            case 3:
                s += "<sound" + head +
                     " stream=\"false\" loop=\"false\" pan=\"0\" volume=\"1\" type=\"OGG\"/>\n";
                break;
            default:
                s += "<background" + head +
                     " dx=\"0\" dy=\"0\" xpf=\"0.5\" ypf=\"0.5\" numframes=\"2\" durations=\"100,100\" "
                     "repeats=\"false\"/>\n";
                break;
        }
    }
    return s;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The folder the game runs in for the data set: the build's game folder itself, or a scratch
// folder whose manifest lists the game's files by absolute path and a resource list with `extra`
// generated resources added.
fs::path gameFolder(int extra) {
    const fs::path game = ZENTREL_GAME_DIR;
    if (extra == 0) return game;
    const fs::path dir = fs::temp_directory_path() / ("vorrim-bench-dataload-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string resources = readFile(game / Data::RESOURCE_FILE);
    resources.insert(resources.rfind("</resources>"), generateResources(extra));
    writeFile(dir / "resources.xml", resources);

    platform::Value manifest = platform::Unserializer::run(readFile(game / DefaultAssetLibrary::MANIFEST));
    for (platform::Value& record : *manifest.listRef()) {
        platform::ValueMap& fields = *record.mapRef();
        const std::string id = fields.get("id").asString();
        fields.set("path", id == Data::RESOURCE_FILE ? (dir / "resources.xml").string()
                                                     : (game / fields.get("path").asString()).string());
    }
    writeFile(dir / DefaultAssetLibrary::MANIFEST, platform::Serializer::run(manifest));
    return dir;
}

// Makes the data set's folder the working directory with the game's asset library over it, as
// the game starts; undone (folder, library, log) when it goes.
class GameRun {
public:
    explicit GameRun(int extra) : folder(gameFolder(extra)), previousDir(fs::current_path()) {
        previousLog = platform::setLogSink([](const platform::LogRecord&) {});
        fs::current_path(folder);
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_unique<DefaultAssetLibrary>());
        FontBuilder::install();
        Data::reset();
    }
    ~GameRun() {
        Data::reset();
        platform::Assets::reset();
        Font::builder = nullptr;
        fs::current_path(previousDir);
        if (folder != fs::path(ZENTREL_GAME_DIR)) fs::remove_all(folder);
        platform::setLogSink(previousLog);
    }

    // Start-up's data load, as the engine begins.
    Data& load() {
        Data& d = Data::get();
        GameModel::get().loadScenes();
        return d;
    }

    // Milliseconds pugixml takes to parse the four data files as the library serves them, the
    // fastest of a few rounds.
    double pugixmlMs() {
        std::vector<std::string> texts;
        for (const char* f : kFiles) texts.push_back(platform::Assets::getText(f).value_or(""));
        double best = 1e300;
        for (int round = 0; round < 10; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (const std::string& t : texts) {
                pugi::xml_document doc;
                benchmark::DoNotOptimize(doc.load_buffer(t.data(), t.size()));
            }
            best = std::min(
                best,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }

private:
    fs::path folder;
    fs::path previousDir;
    platform::LogSink previousLog;
};

void BM_DataLoad(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)));
    size_t resources = 0;
    double bestMs = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        Data::reset();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        resources = run.load().resources.size();
        bestMs = std::min(
            bestMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(resources);
    }
    // Both fastest runs, so other work on the machine does not skew the ratio.
    const double pugixml = run.pugixmlMs();
    state.counters["resources"] = static_cast<double>(resources);
    state.counters["best ms"] = bestMs;
    state.counters["pugixml ms"] = pugixml;
    state.counters["x pugixml"] = bestMs / pugixml;
}

void BM_DataTeardown(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        run.load();
        state.ResumeTiming();
        Data::reset();
    }
}

}  // namespace

BENCHMARK(BM_DataLoad)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
// 50,000 resources hold 20,000 listed animations: how the teardown grows with them.
BENCHMARK(BM_DataTeardown)->Arg(0)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
