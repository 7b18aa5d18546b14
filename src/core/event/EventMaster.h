#pragma once
// The queues of native service events, one list per kind of service. Every kind's list exists
// from the start and keeps its identity: events are appended to it and it is emptied in place.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/event/ZentrelEvent.h"

namespace zentrel {

class EventMaster {
public:
    using Queue = std::vector<std::shared_ptr<ZentrelEvent>>;

    // Kinds of service; read each time an operation runs.
    static inline int32_t TYPE_ADS = 1;
    static inline int32_t TYPE_GAMECENTER = 3;
    static inline int32_t TYPE_KEYBOARD = 4;

    EventMaster();
    virtual ~EventMaster() = default;

    virtual void addAdEvent(std::shared_ptr<ZentrelEvent> e);
    virtual void addGameCenterEvent(std::shared_ptr<ZentrelEvent> e);
    virtual void addKeyboardEvent(std::shared_ptr<ZentrelEvent> e);
    // Empties every kind's list in place.
    virtual void clear();

    // Kind -> that kind's events, oldest first. A list is held by pointer so that a caller's
    // reference to it survives clear().
    std::map<int32_t, std::shared_ptr<Queue>> eventTable;

private:
    void add(int32_t kind, std::shared_ptr<ZentrelEvent> e);
};

}  // namespace zentrel
