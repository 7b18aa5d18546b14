// A bitmap font description (.fnt), read as the built-in font's is, beside the fixture's page image.

#include "models/Font.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    zentrel::Engine::installDataHooks();
    fuzzing::fixtureGameWith("assets/graphics/default-font.fnt", data, size);
    zentrel::Font font(-1, 0, "fuzz", true);
    font.getHeight();
    zentrel::Font::defaultFont = nullptr;
    return 0;
}
