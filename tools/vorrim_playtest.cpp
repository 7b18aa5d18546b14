// Runs the real game headless on a game folder for a number of frames on a fixed clock,
// replays input from a script, and writes screenshots and the log.
//
//   vorrim-playtest [--data DIR] [--frames N] [--frame-ms MS] [--input FILE] [--shot N]...
//                   [--out DIR] [--log FILE] [--save-dir DIR] [--seed N] [--record FILE]
//                   [--report N]... [--track N] [--draw-every-frame] [--help] [-- GAME_ARGS...]
//
// The input file's format is InputScript's; its events are handed to the stage at the start of
// their frame, in file order. A bad file stops the run with its name, line and fault. A recording
// is written in the same format, so that it replays as it was played.
//
// Headless, only the frames that are shot are rasterized: every frame is stepped and walked for
// drawing as in a window, so the game's state, saves, log and pictures are those of a run that
// draws them all, at a fraction of the cost (software rasterizing is nearly all of it).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/Script.h"
#include "core/ApplicationMain.h"
#include "core/Engine.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Stage.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/Footing.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string data;
    int frames = 65;
    double frameMs = 1000.0 / 65;
    std::string input;
    std::set<int> shots;
    std::set<int> reports;
    int trackEvery = 0;  // 0: no tracking
    std::string out = ".";
    std::string log;
    std::string saveDir;
    std::optional<uint32_t> seed;
    std::string record;
    bool drawEveryFrame = false;
    std::vector<std::string> gameArgs;
};

const char* const USAGE =
    "usage: vorrim-playtest [--data DIR] [--frames N] [--frame-ms MS] [--input FILE]\n"
    "                       [--shot N]... [--out DIR] [--log FILE] [--save-dir DIR]\n"
    "                       [--seed N] [--record FILE] [--report N]... [--track N]\n"
    "                       [--draw-every-frame] [--help]\n"
    "                       [-- GAME_ARGS...]\n";

const char* const HELP =
    "Runs the game headless on a fixed clock and writes screenshots and the log.\n"
    "  --data DIR       the game folder (default: ../game beside this program)\n"
    "  --frames N       frames to run (default 65)\n"
    "  --frame-ms MS    milliseconds a frame (default 1000/65)\n"
    "  --input FILE     input events to replay, in the input script format\n"
    "  --shot N         write the picture of frame N to DIR/frame-NNNN.png (repeatable)\n"
    "  --out DIR        where the pictures go (default .)\n"
    "  --log FILE       also write the log to FILE\n"
    "  --save-dir DIR   the folder of the saved games (default: the user's own)\n"
    "  --seed N         seed every random draw of the game (0 to 4294967295): a run repeats\n"
    "  --record FILE    write the live input of a shown window to FILE, in the input script\n"
    "                   format; frames then keep real time so that a player can play\n"
    "  --report N       log the game's state after frame N: every game attribute and every\n"
    "                   actor in play, its type, place and animation, and of an intruder\n"
    "                   whether he is alive or his death has begun (repeatable)\n"
    "  --track N        log every N frames each intruder and boulder in play, as --report\n"
    "                   logs them, and of an intruder whether anything bears him (\"borne\")\n"
    "                   or not (\"aloft\") and whether he is off the screen (\"unseen\");\n"
    "                   and whether the game is paused\n"
    "  --draw-every-frame\n"
    "                   rasterize every frame, as a shown window does (headless, only the shot\n"
    "                   frames are rasterized otherwise; the run is the same, only slower)\n"
    "  --help           this text\n"
    "  -- GAME_ARGS     the rest goes to the game\n";

[[noreturn]] void usage(const std::string& fault) {
    std::cerr << "vorrim-playtest: " << fault << "\n" << USAGE;
    std::exit(2);
}

// The whole text as a number; std::logic_error when it is not one ("12x" included).
int wholeNumber(const std::string& text) {
    size_t used = 0;
    int n = std::stoi(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return n;
}

double number(const std::string& text) {
    size_t used = 0;
    double d = std::stod(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return d;
}

Options parse(int argc, char** argv) {
    Options o;
    // The game folder built beside this program by default.
    o.data = (fs::path(argv[0]).parent_path() / ".." / "game").string();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage("missing value after " + arg);
            return argv[++i];
        };
        try {
            if (arg == "--data")
                o.data = value();
            else if (arg == "--frames")
                o.frames = wholeNumber(value());
            else if (arg == "--frame-ms")
                o.frameMs = number(value());
            else if (arg == "--input")
                o.input = value();
            else if (arg == "--shot")
                o.shots.insert(wholeNumber(value()));
            else if (arg == "--report")
                o.reports.insert(wholeNumber(value()));
            else if (arg == "--track")
                o.trackEvery = wholeNumber(value());
            else if (arg == "--out")
                o.out = value();
            else if (arg == "--log")
                o.log = value();
            else if (arg == "--save-dir")
                o.saveDir = value();
            else if (arg == "--seed") {
                size_t used = 0;
                const std::string text = value();
                const long long n = std::stoll(text, &used);
                if (used != text.size() || n < 0 || n > UINT32_MAX) throw std::invalid_argument(text);
                o.seed = static_cast<uint32_t>(n);
            } else if (arg == "--record")
                o.record = value();
            else if (arg == "--draw-every-frame")
                o.drawEveryFrame = true;
            else if (arg == "--help") {
                std::cout << USAGE << HELP;
                std::exit(0);
            } else if (arg == "--") {
                for (++i; i < argc; ++i) o.gameArgs.emplace_back(argv[i]);
            } else
                usage("unknown option " + arg);
        } catch (const std::logic_error&) {
            usage("bad number for " + arg);
        }
    }
    if (o.frames < 0 || !(o.frameMs > 0) || !std::isfinite(o.frameMs))
        usage("frames must be >= 0 and frame-ms > 0");
    if (o.trackEvery < 0) usage("track must be >= 0");
    return o;
}

// Whether the actor is of an intruders' type: "alive" or "dead" (his death has begun: devoured, crushed,
// fallen, though his body may still lie in the scene); "" for any other actor.
std::string lifeOf(zentrel::Actor* a) {
    const zentrel::ActorType* type = zentrel::Script::getActorType(a->typeID);
    if (!type || type->groupID != scripts::groups::INTRUDERS) return "";
    return scripts::IntruderDeaths::alive(a) ? " alive" : " dead";
}

// The actor's line of a report: its id, type, centre and animation, and an intruder's life, then
// `more`.
void logActor(const std::string& head, zentrel::Actor* a, const std::string& more = "") {
    platform::trace(head + "actor " + std::to_string(a->ID) + " of type " + std::to_string(a->typeID) +
                    " at (" + std::to_string(a->getXCenter()) + ", " + std::to_string(a->getYCenter()) +
                    ") \"" + a->getAnimation() + "\"" + lifeOf(a) + more);
}

// Each actor in play (not dead, not recycled) that `wanted` takes, in the engine's order of ids,
// its line ended by what `more` says of it.
template <class Wanted, class More>
void logActors(const std::string& head, Wanted wanted, More more) {
    zentrel::Engine* engine = zentrel::Engine::engine;
    auto ids = engine->allActors.keys();
    while (ids->hasNext()) {
        auto* a = dynamic_cast<zentrel::Actor*>(engine->allActors.get(ids->next()));
        if (a && !a->dead && !a->recycled && wanted(a)) logActor(head, a, more(a));
    }
}

// The game's state after the frame, for a test to read from the log: each game attribute, then
// each actor in play.
void report(int frame) {
    zentrel::Engine* engine = zentrel::Engine::engine;
    if (!engine) return;
    const std::string head = "state after frame " + std::to_string(frame) + ": ";
    for (const auto& [name, value] : engine->gameAttributes)
        platform::trace(head + "attribute \"" + name + "\" = " + value.toString());
    logActors(
        head, [](zentrel::Actor*) { return true; }, [](zentrel::Actor*) { return std::string(); });
}

// Whether anything bears the intruder from below now, read from his contacts of the last step as
// his own footing reads them (the ground or a boulder; his scripts listen to his collisions, so
// the engine keeps each contact's points): " borne" or " aloft"; then " unseen" when no part of
// his frame lies on the screen.
std::string footingAndSightOf(zentrel::Actor* a) {
    scripts::Footing footing;
    auto records = a->collisions.iterator();
    while (records->hasNext())
        if (const std::shared_ptr<zentrel::Collision> c = records->next()) footing.note(*c);
    using zentrel::Engine;
    const double left = -Engine::cameraX / Engine::SCALE, top = -Engine::cameraY / Engine::SCALE;
    const double x = a->getX(false), y = a->getY(false);
    const bool seen = x + a->getWidth() > left && x < left + Engine::screenWidth &&
                      y + a->getHeight() > top && y < top + Engine::screenHeight;
    return std::string(footing.take().borne ? " borne" : " aloft") + (seen ? "" : " unseen");
}

// The intruders and the boulders in play after the frame, for a test that follows what each man
// does and shows, what bears him and what moves him; first, whether the game is paused, when
// nothing moves whatever is drawn.
void track(int frame) {
    if (!zentrel::Engine::engine) return;
    namespace types = scripts::types;
    const std::string head = "tracked after frame " + std::to_string(frame) + ": ";
    if (zentrel::Engine::paused) platform::trace(head + "paused");
    logActors(
        head,
        [](zentrel::Actor* a) {
            return !lifeOf(a).empty() || a->typeID == types::BOULDER || a->typeID == types::TALL_BOULDER ||
                   a->typeID == types::LONG_BOULDER;
        },
        [](zentrel::Actor* a) { return lifeOf(a).empty() ? std::string() : footingAndSightOf(a); });
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    // Paths are taken before start-up changes the working directory to the game folder.
    fs::path out = fs::absolute(o.out);
    fs::path data = fs::absolute(o.data);
    // The save store reads its folder from the environment.
    if (!o.saveDir.empty()) ::setenv("VORRIM_SAVE_DIR", fs::absolute(o.saveDir).c_str(), 1);
    platform::InputScript input;
    try {
        if (!o.input.empty()) input = platform::InputScript::load(o.input);
    } catch (const platform::InputScriptError& e) {
        usage(e.what());
    }
    std::error_code ec;
    if (!o.shots.empty() && !fs::is_directory(out) && !fs::create_directories(out, ec))
        usage("cannot create the folder " + out.string() + (ec ? ": " + ec.message() : ""));

    std::ofstream recording;
    if (!o.record.empty()) {
        recording.open(fs::absolute(o.record));
        if (!recording) usage("cannot write the recording " + o.record);
        recording << "# live input recorded by vorrim-playtest at " << o.frameMs << " ms a frame\n";
    }
    if (o.seed) platform::Random::seed(*o.seed);

    std::ofstream logFile;
    if (!o.log.empty()) {
        logFile.open(fs::absolute(o.log));
        if (!logFile) usage("cannot write log file " + o.log);
    }
    platform::setLogSink([&](const platform::LogRecord& r) {
        std::string line = r.format();
        std::cerr << line << "\n";
        if (logFile) logFile << line << "\n" << std::flush;
    });

    platform::FakeClock clock(0);
    clock.install();

    zentrel::AppOptions app;
    app.args = o.gameArgs;
    app.gameDir = data.string();
    int frame = -1;
    try {
        zentrel::ApplicationMain::main(app);
        platform::Stage* stage = zentrel::ApplicationMain::stage();
        stage->rasterizeEveryFrame = o.drawEveryFrame || recording.is_open() || !platform::Stage::headless();
        if (recording.is_open())
            stage->onLiveInput = [&](const platform::ScriptedEvent& e) {
                platform::ScriptedEvent at = e;
                at.frame = frame;
                recording << platform::InputScript::format(at) << "\n" << std::flush;
            };
        // The samples' spacing in time, for a test that judges motion by the clock.
        if (o.trackEvery > 0)
            platform::trace("tracking every " + std::to_string(o.trackEvery) + " frames of " +
                            std::to_string(o.frameMs) + " ms");
        const auto started = std::chrono::steady_clock::now();
        for (frame = 0; frame < o.frames; ++frame) {
            const int32_t ms = static_cast<int32_t>(std::lround(frame * o.frameMs));
            if (recording.is_open()) std::this_thread::sleep_until(started + std::chrono::milliseconds(ms));
            clock.set(ms);
            input.inject(*stage, frame);
            const bool shot = o.shots.count(frame) != 0;
            if (shot) stage->drawNextFrame();
            if (!stage->runFrame()) break;
            if (shot) {
                char name[32];
                std::snprintf(name, sizeof name, "frame-%04d.png", frame);
                auto pixels = stage->readPixels();
                if (!pixels || !pixels->savePNG((out / name).string()))
                    throw std::runtime_error("cannot write " + (out / name).string());
            }
            if (o.reports.count(frame)) report(frame);
            if (o.trackEvery > 0 && frame % o.trackEvery == 0) track(frame);
        }
    } catch (const std::exception& e) {
        // What the game would show in its "Error" box ends the run here.
        std::cerr << "vorrim-playtest: "
                  << (frame < 0 ? std::string("start-up failed")
                                : "stopped at frame " + std::to_string(frame))
                  << ": " << e.what() << "\n";
        zentrel::ApplicationMain::shutdown();
        return 1;
    }
    zentrel::ApplicationMain::shutdown();
    return 0;
}
