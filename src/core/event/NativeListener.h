#pragma once
// One script's subscription to native service events of one kind and code.

#include <cstdint>
#include <functional>
#include <string>

namespace zentrel {

class EventMaster;

class NativeListener {
public:
    // Ads take no argument; the game service and the keyboard get the event's payload.
    using Function = std::function<void(const std::string*)>;

    NativeListener(int32_t metaType, int32_t type, Function fn)
        : metaType(metaType), type(type), fn(std::move(fn)) {}
    virtual ~NativeListener() = default;

    // Hands every queued event of this kind and code to fn, oldest first; events appended
    // meanwhile are seen in the same walk, and none is removed.
    virtual void checkEvents(EventMaster& q);

    int32_t metaType;
    int32_t type;
    Function fn;
};

}  // namespace zentrel
