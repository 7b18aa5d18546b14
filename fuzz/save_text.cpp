// The serialized text form (save records, the asset manifest): what reads must write and read
// again, since the game writes back the records it loaded.

#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    platform::Value value;
    try {
        value = platform::Unserializer::run(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::UnserializeError&) {
        return 0;
    }
    try {
        platform::Unserializer::run(platform::Serializer::run(value));
    } catch (const std::exception&) {
        std::abort();  // a value read from text could not be written, or its text not read back
    }
    return 0;
}
