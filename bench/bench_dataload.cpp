// Time to load the game data: the fixture data set, and a generated resource list of 10,000
// resources, each beside the time pugixml alone takes to parse the same four files.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "../tests/fixtures/FixtureLibrary.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

// The fixture folder beside this source (the benchmarks get no fixture path from the build).
std::filesystem::path fixtureRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "game";
}

const char* const kFiles[] = {Data::GAME_FILE, Data::RESOURCE_FILE, Data::SCENE_FILE, Data::BEHAVIOR_FILE};

std::string readFixture(const std::string& id) {
    std::ifstream in(fixtureRoot() / id, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A resource list of n resources in the real format: sprites with two animations and their
// shapes, actor types with behaviour values, tilesets with tiles, sounds and backgrounds, in
// turn. They belong to an atlas that is not active, so no image is read.
std::string generateResources(int n) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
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
    return s + "</resources>\n";
}

// Installs the fixture library, with the generated resource list when n > 0.
fixtures::FixtureLibrary& install(int n) {
    fixtures::FixtureLibrary& lib = fixtures::installLibrary(fixtureRoot());
    if (n > 0) lib.overrides[Data::RESOURCE_FILE] = generateResources(n);
    return lib;
}

void BM_DataLoad(benchmark::State& state) {
    platform::LogSink previous = platform::setLogSink([](const platform::LogRecord&) {});
    install(static_cast<int>(state.range(0)));
    size_t resources = 0;
    for (auto _ : state) {
        Data::reset();
        Data& d = Data::get();
        GameModel::get().loadScenes();
        resources = d.resources.size();
        benchmark::DoNotOptimize(resources);
    }
    state.counters["resources"] = static_cast<double>(resources);
    Data::reset();
    platform::Assets::reset();
    platform::setLogSink(previous);
}

void BM_PugixmlParse(benchmark::State& state) {
    fixtures::FixtureLibrary& lib = install(static_cast<int>(state.range(0)));
    std::string texts[4];
    size_t bytes = 0;
    for (int i = 0; i < 4; ++i) {
        texts[i] = lib.overrides.count(kFiles[i]) ? *lib.overrides[kFiles[i]] : readFixture(kFiles[i]);
        bytes += texts[i].size();
    }
    for (auto _ : state) {
        for (const std::string& t : texts) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(t.data(), t.size()));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    platform::Assets::reset();
}

}  // namespace

// 0: the fixture data set; 10000: the generated resource list.
BENCHMARK(BM_DataLoad)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParse)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
