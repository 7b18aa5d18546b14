// One of the game's data files (FUZZ_FILE) replaced by the input in the fixture's game, then the
// start-up data load.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    zentrel::Data::reset();
    fuzzing::fixtureGameWith(FUZZ_FILE, data, size);
    fuzzing::loadGameData();
    zentrel::Data::reset();
    return 0;
}
