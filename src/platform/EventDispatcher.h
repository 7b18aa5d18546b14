#pragma once
// Listener lists by event type. Listeners run by priority (higher first), then in the order
// they were added. A listener is identified by the handle addEventListener returns; it may be
// removed at any time, also from inside a dispatch (it then does not run again, even for the
// event being dispatched). Listeners added during a dispatch first run for the next event.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

using Listener = std::function<void(Event&)>;
using ListenerId = uint64_t;  // never 0 for a registered listener

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0);
    // False when no such listener is registered for that type.
    bool removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;
    // Runs this object's listeners for event.type; sets event.target when it is not set yet.
    void dispatchEvent(Event& event);

protected:
    // Called after the set of listeners of `type` changed (for registries such as the
    // per-object "enterFrame" broadcast).
    virtual void listenersChanged(const std::string& type) {}

private:
    struct Entry {
        ListenerId id;
        int priority;
        Listener fn;
        bool active = true;
    };
    struct TypeList {
        std::string type;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::vector<TypeList> lists;
    TypeList* find(const std::string& type);
    const TypeList* find(const std::string& type) const;
};

}  // namespace platform
