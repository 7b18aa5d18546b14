// The record of the listeners an actor's scripts registered, on any owner's lists, so that none
// of them runs again once the actor is gone.

#include <algorithm>

#include "actors/Actor.h"

namespace zentrel {

void Actor::registerListener(const void* list, std::function<void()> remove) {
    auto at = std::find(allListenerReferences.begin(), allListenerReferences.end(), list);
    int i = static_cast<int>(at - allListenerReferences.begin());
    if (at == allListenerReferences.end()) {
        allListenerReferences.push_back(list);
        i = static_cast<int>(allListenerReferences.size()) - 1;
        allListeners[i].clear();
    }
    allListeners[i].push_back(std::move(remove));
}

void Actor::removeAllListeners() {
    // Taken out first: a listener's destructor must not find a half-walked record.
    const size_t lists = allListenerReferences.size();
    allListenerReferences.clear();
    for (size_t i = 0; i < lists; ++i) {
        auto it = allListeners.find(static_cast<int>(i));
        if (it == allListeners.end()) continue;
        std::vector<std::function<void()>> removers = std::move(it->second);
        it->second.clear();
        for (const auto& remove : removers) remove();
    }
}

}  // namespace zentrel
