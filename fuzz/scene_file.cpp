// One of a scene's files (FUZZ_FILE: the description or the tile-layer file of the fixture's
// scene FUZZ_SCENE) replaced by the input, then the scene read as entering it reads it.

#include <cstdlib>

#include "FuzzSupport.h"
#include "models/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    static fixtures::FixtureLibrary* library = [] {
        fixtures::FixtureLibrary& lib = fixtures::installLibrary(ZENTREL_FUZZ_FIXTURE_GAME);
        if (!fuzzing::loadGameData()) std::abort();
        // The data goes before the statics it refers to.
        std::atexit([] { zentrel::Data::reset(); });
        return &lib;
    }();
    library->overrides[FUZZ_FILE] = std::string(reinterpret_cast<const char*>(data), size);
    auto scene = zentrel::GameModel::get().scenes.find(FUZZ_SCENE);
    if (!scene || !*scene) std::abort();
    (*scene)->load();
    return 0;
}
