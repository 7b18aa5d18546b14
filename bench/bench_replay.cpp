// A level's winning replay through the headless harness, on one core: level 1's recorded winning
// input from a played save (the title, the hub, the level, back to the hub), 3,000 frames of 10 ms.
// Run twice over: drawing every frame, as a shown window does, and drawing only the frames that
// are shot (none here), as headless runs do. Printed as the time of each and their ratio; each
// run is checked to have won the level, so that a faster run that lost counts for nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayedSave.h"
#include "platform/SharedObject.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 3000;

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the harness's own and its threads', children included
    bool won = false;
};

// Whether the saved game says level 1 is solved.
bool levelOneSolved() {
    const platform::Value status = platform::SharedObject::getLocal("mySave")->data.get("level status");
    return status.isList() && status.listRef()->size() > 1 && (*status.listRef())[1].toString() == "solved";
}

// One replay of level 1's winning input; drawEveryFrame as a shown window would.
Run replay(bool drawEveryFrame) {
    const fs::path save = fs::temp_directory_path() / ("bench-replay-save-" + std::to_string(::getpid()));
    bench::writePlayedSave(save);
    std::vector<std::string> args = {
        ZENTREL_PLAYTEST,
        "--data",
        ZENTREL_GAME_DIR,
        "--save-dir",
        save.string(),
        "--frames",
        std::to_string(kFrames),
        "--frame-ms",
        "10",
        "--seed",
        "1",
        "--input",
        std::string(ZENTREL_SOURCE_DIR) + "/tests/fixtures/replays/level-01-win.txt"};
    if (drawEveryFrame) args.emplace_back("--draw-every-frame");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Run r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&quiet);
        return r;
    }
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    r.won = WIFEXITED(status) && WEXITSTATUS(status) == 0 && levelOneSolved();
    fs::remove_all(save);
    return r;
}

std::vector<double> everyFrame, shotFramesOnly;

void LevelReplay(benchmark::State& state, bool drawEveryFrame) {
    double cpu = 0;
    for (auto _ : state) {
        const Run r = replay(drawEveryFrame);
        if (!r.won) {
            state.SkipWithError("the replay did not win level 1 (or the harness did not run)");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        cpu += r.cpuSeconds;
        (drawEveryFrame ? everyFrame : shotFramesOnly).push_back(r.wallSeconds);
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(LevelReplay, every_frame_drawn, true)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LevelReplay, shot_frames_only, false)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Keeps this process, and so the harness it starts, on the first core it may use.
void pinToOneCore() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    pinToOneCore();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (everyFrame.empty() || shotFramesOnly.empty()) return 0;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double all = median(everyFrame), shots = median(shotFramesOnly);
    std::printf(
        "level 1 winning replay on one core: every frame drawn %.2f s, shot frames only %.2f s, "
        "ratio %.3f (target at most 0.1, and at most 2 s) (medians of %zu runs)\n",
        all, shots, shots / all, everyFrame.size());
    return 0;
}
