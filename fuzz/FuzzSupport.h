#pragma once
// What the fuzz targets share: a quiet log, the test fixture's game as the data set with one file
// replaced by the input, and the start-up data load as the engine does it.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "../tests/fixtures/FixtureLibrary.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/EngineConfig.h"
#include "platform/Log.h"

namespace fuzzing {

// Log lines cost time and say nothing here; what matters is that nothing crashes.
inline void quietLog() {
    static const bool done = [] {
        platform::setLogSink([](const platform::LogRecord&) {});
        return true;
    }();
    (void)done;
}

// A fresh folder of its own under the system's temporary folder, made once per process.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorrim-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The fixture's game served as the asset library, with `id` replaced by the input's bytes.
inline fixtures::FixtureLibrary& fixtureGameWith(const std::string& id, const uint8_t* data, size_t size) {
    fixtures::FixtureLibrary& lib = fixtures::installLibrary(ZENTREL_FUZZ_FIXTURE_GAME);
    lib.overrides[id] = std::string(reinterpret_cast<const char*>(data), size);
    return lib;
}

// The first data load of start-up: the hooks the engine installs, then the data and the scene
// list. A load that fails is refused input (the game stops with the loader's error); false then.
inline bool loadGameData() {
    zentrel::Engine::installDataHooks();
    zentrel::EngineConfig::IMG_BASE = "1x";
    try {
        zentrel::Data::get();
        zentrel::GameModel::get().loadScenes();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace fuzzing
