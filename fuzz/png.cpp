// A PNG image, decoded as every image asset is.

#include "FuzzSupport.h"
#include "platform/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    platform::BitmapData::decode({data, size}, "fuzz.png");
    return 0;
}
