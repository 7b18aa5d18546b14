/*
 * Appends native events to one list per kind and replays them to script listeners. The add methods
 * share one helper; checkEvents finds the list for the listener's kind and calls fn for the events
 * whose code matches. That walk consumes nothing, so an event is delivered again at each later
 * check until clear() empties the lists.
 */
#include "core/event/EventMaster.h"

#include "core/ScriptError.h"
#include "core/event/NativeListener.h"

namespace zentrel {

EventMaster::EventMaster() {
    for (int32_t kind : {TYPE_ADS, TYPE_GAMECENTER, TYPE_KEYBOARD})
        eventTable[kind] = std::make_shared<Queue>();
}

void EventMaster::add(int32_t kind, std::shared_ptr<ZentrelEvent> e) {
    auto& queue = eventTable[kind];
    if (!queue) queue = std::make_shared<Queue>();
    queue->push_back(std::move(e));
}

void EventMaster::addAdEvent(std::shared_ptr<ZentrelEvent> e) {
    add(TYPE_ADS, std::move(e));
}

void EventMaster::addGameCenterEvent(std::shared_ptr<ZentrelEvent> e) {
    add(TYPE_GAMECENTER, std::move(e));
}

void EventMaster::addKeyboardEvent(std::shared_ptr<ZentrelEvent> e) {
    add(TYPE_KEYBOARD, std::move(e));
}

void EventMaster::clear() {
    for (int32_t kind : {TYPE_ADS, TYPE_GAMECENTER, TYPE_KEYBOARD}) {
        auto it = eventTable.find(kind);
        if (it != eventTable.end() && it->second) it->second->clear();
    }
}

void NativeListener::checkEvents(EventMaster& q) {
    auto it = q.eventTable.find(metaType);
    if (it == q.eventTable.end() || !it->second) return;
    // Held here, so a listener that replaces the table cannot free the list being walked.
    const std::shared_ptr<EventMaster::Queue> queue = it->second;
    // The size is read anew on each pass and the event is held by its own pointer, so fn may
    // append to this list or clear it during the walk.
    for (size_t i = 0; i < queue->size(); ++i) {
        const std::shared_ptr<ZentrelEvent> e = (*queue)[i];
        if (!e || e->type != type) continue;
        const bool ads = metaType == EventMaster::TYPE_ADS;
        if (!ads && metaType != EventMaster::TYPE_GAMECENTER && metaType != EventMaster::TYPE_KEYBOARD)
            continue;
        // Reached only once an event matches, so an empty fn stays unnoticed until then.
        if (!fn) throw ScriptError("Null Function Pointer");
        fn(ads ? nullptr : &e->data1);
    }
}

}  // namespace zentrel
