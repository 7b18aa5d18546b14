#include "platform/EventDispatcher.h"

#include <algorithm>

namespace platform {

namespace {
ListenerId nextId = 1;
}

EventDispatcher::~EventDispatcher() {
    // A dispatch in progress holds its own copies of the entries; make sure none runs again.
    for (auto& l : lists)
        for (auto& e : l.entries) e->active = false;
}

EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) {
    for (auto& l : lists)
        if (l.type == type) return &l;
    return nullptr;
}

const EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) const {
    for (auto& l : lists)
        if (l.type == type) return &l;
    return nullptr;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener, int priority) {
    TypeList* l = find(type);
    if (!l) {
        lists.push_back({type, {}});
        l = &lists.back();
    }
    auto entry = std::make_shared<Entry>(Entry{nextId++, priority, std::move(listener)});
    ListenerId id = entry->id;
    // After every entry of the same or a higher priority, so equal priorities keep their order.
    auto pos = std::find_if(l->entries.begin(), l->entries.end(),
                            [&](const auto& e) { return e->priority < priority; });
    l->entries.insert(pos, std::move(entry));
    listenersChanged(type);
    return id;
}

bool EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    TypeList* l = find(type);
    if (!l) return false;
    auto it = std::find_if(l->entries.begin(), l->entries.end(), [&](const auto& e) { return e->id == id; });
    if (it == l->entries.end()) return false;
    (*it)->active = false;
    l->entries.erase(it);
    listenersChanged(type);
    return true;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const TypeList* l = find(type);
    return l && !l->entries.empty();
}

void EventDispatcher::dispatchEvent(Event& event) {
    if (!event.target) event.target = this;
    event.currentTarget = this;
    const TypeList* l = find(event.type);
    if (!l || l->entries.empty()) return;
    // Walk a copy: listeners may add or remove listeners (or this list) while running.
    std::vector<std::shared_ptr<Entry>> snapshot = l->entries;
    for (auto& e : snapshot) {
        if (!e->active) continue;
        event.currentTarget = this;
        e->fn(event);
    }
}

}  // namespace platform
