// Runs the real game headless on a game folder for a number of frames on a fixed clock,
// replays input from a script, and writes screenshots and the log.
//
//   vorrim-playtest [--data DIR] [--frames N] [--frame-ms MS] [--input FILE] [--shot N]...
//                   [--out DIR] [--log FILE] [-- GAME_ARGS...]
//
// Input script: one event per line, "FRAME EVENT ARGS", '#' starts a comment:
//   12 mousedown 400 240     12 mouseup 400 240     13 mousemove 410 250
//   20 keydown 65            21 keyup 65            30 wheel -1
//   rightmousedown/rightmouseup/middlemousedown/middlemouseup take X Y as well.
// Events of a frame are dispatched at the start of that frame, in file order.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ApplicationMain.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace fs = std::filesystem;

namespace {

struct InputEvent {
    std::string type;
    double a = 0, b = 0;
};

struct Options {
    std::string data;
    int frames = 65;
    double frameMs = 1000.0 / 65;
    std::string input;
    std::set<int> shots;
    std::string out = ".";
    std::string log;
    std::vector<std::string> gameArgs;
};

[[noreturn]] void usage(const std::string& fault) {
    std::cerr << "vorrim-playtest: " << fault << "\n"
              << "usage: vorrim-playtest [--data DIR] [--frames N] [--frame-ms MS] [--input FILE]\n"
              << "                       [--shot N]... [--out DIR] [--log FILE] [-- GAME_ARGS...]\n";
    std::exit(2);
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
            if (arg == "--data") o.data = value();
            else if (arg == "--frames") o.frames = std::stoi(value());
            else if (arg == "--frame-ms") o.frameMs = std::stod(value());
            else if (arg == "--input") o.input = value();
            else if (arg == "--shot") o.shots.insert(std::stoi(value()));
            else if (arg == "--out") o.out = value();
            else if (arg == "--log") o.log = value();
            else if (arg == "--") {
                for (++i; i < argc; ++i) o.gameArgs.emplace_back(argv[i]);
            } else usage("unknown option " + arg);
        } catch (const std::logic_error&) {
            usage("bad number for " + arg);
        }
    }
    if (o.frames < 0 || !(o.frameMs > 0)) usage("frames must be >= 0 and frame-ms > 0");
    return o;
}

std::multimap<int, InputEvent> readInput(const std::string& path) {
    std::multimap<int, InputEvent> events;
    if (path.empty()) return events;
    std::ifstream in(path);
    if (!in) usage("cannot read input file " + path);
    static const std::set<std::string> known = {"keydown",        "keyup",         "mousedown",
                                                "mouseup",        "mousemove",     "wheel",
                                                "rightmousedown", "rightmouseup",  "middlemousedown",
                                                "middlemouseup"};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        int frame;
        InputEvent e;
        if (!(fields >> frame)) continue;
        if (!(fields >> e.type) || !known.count(e.type))
            usage(path + " line " + std::to_string(lineNo) + ": unknown event");
        fields >> e.a >> e.b;
        events.emplace(frame, e);
    }
    return events;
}

void dispatch(platform::Stage& stage, const InputEvent& e) {
    static const std::map<std::string, std::string> mouseTypes = {
        {"mousedown", "mouseDown"},         {"mouseup", "mouseUp"},
        {"mousemove", "mouseMove"},         {"rightmousedown", "rightMouseDown"},
        {"rightmouseup", "rightMouseUp"},   {"middlemousedown", "middleMouseDown"},
        {"middlemouseup", "middleMouseUp"}};
    if (e.type == "keydown" || e.type == "keyup") {
        stage.injectKey(e.type == "keydown", static_cast<int>(e.a));
    } else if (e.type == "wheel") {
        stage.injectMouse("mouseWheel", stage.mouseX(), stage.mouseY(), static_cast<int>(e.a));
    } else {
        stage.injectMouse(mouseTypes.at(e.type), e.a, e.b);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    // Paths are taken before start-up changes the working directory to the game folder.
    fs::path out = fs::absolute(o.out);
    fs::path data = fs::absolute(o.data);
    auto input = readInput(o.input);
    if (!o.shots.empty()) fs::create_directories(out);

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
    try {
        zentrel::ApplicationMain::main(app);
    } catch (const std::exception& e) {
        std::cerr << "vorrim-playtest: start-up failed: " << e.what() << "\n";
        return 1;
    }
    platform::Stage* stage = zentrel::ApplicationMain::stage();

    for (int frame = 0; frame < o.frames; ++frame) {
        clock.set(static_cast<int32_t>(std::lround(frame * o.frameMs)));
        auto [first, last] = input.equal_range(frame);
        for (auto it = first; it != last; ++it) dispatch(*stage, it->second);
        if (!stage->runFrame()) break;
        if (o.shots.count(frame)) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04d.png", frame);
            auto pixels = stage->readPixels();
            if (!pixels || !pixels->savePNG((out / name).string())) {
                std::cerr << "vorrim-playtest: cannot write " << (out / name) << "\n";
                return 1;
            }
        }
    }
    zentrel::ApplicationMain::shutdown();
    return 0;
}
