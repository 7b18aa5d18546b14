// The input file of vorrim-playtest (recorded events).

#include <string_view>

#include "FuzzSupport.h"
#include "platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    try {
        // InputScriptError is the one accepted way to refuse bad input; an exception of another
        // type leaves this function uncaught.
        platform::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), "input");
    } catch (const platform::InputScriptError&) {
    }
    return 0;
}
