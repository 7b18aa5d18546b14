#pragma once
// Listener lists: ordered lists of closures owned by the engine, an actor or a region. Every
// listener receives its event's values followed by its own list, so that it can remove itself
// while the list is walked. A listener's identity is its handle: the same handle added twice
// is listed twice, and removal finds a handle, not an equal-looking closure.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ScriptError.h"

namespace zentrel {

template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args..., ListenerList&)>;
    using Handle = std::shared_ptr<Function>;

    // Appends a new listener and returns its handle.
    Handle add(Function f) {
        Handle h = std::make_shared<Function>(std::move(f));
        entries.push_back(h);
        return h;
    }
    // Appends an existing listener again (it then runs once per entry).
    void add(const Handle& h) { entries.push_back(h); }
    // Removes the first entry of the handle; false when it is not listed.
    bool remove(const Handle& h) {
        auto it = std::find(entries.begin(), entries.end(), h);
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    int indexOf(const Handle& h) const {
        auto it = std::find(entries.begin(), entries.end(), h);
        return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
    }
    bool contains(const Handle& h) const { return indexOf(h) >= 0; }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const Handle& at(size_t i) const { return entries[i]; }
    void clear() { entries.clear(); }

    std::vector<Handle> entries;
};

// The one walk of a listener list. The length is read again before every call, so listeners
// added during the walk run in the same walk; the index advances only when the listener that
// just ran is still listed, so a listener may remove itself without the next one being
// skipped. A ScriptError (a text thrown by a script, or an entry without a function, "Null
// Function Pointer") is handed to `report` and the walk goes on with the next index; any other
// exception ends the walk and passes on.
template <class Report, class... Args, class... Values>
void walkListeners(ListenerList<Args...>& list, Report&& report, Values&&... values) {
    using Handle = typename ListenerList<Args...>::Handle;
    size_t i = 0;
    while (i < list.entries.size()) {
        // Held for the call: a listener that removes itself stays alive until it returns.
        Handle h = list.entries[i];
        try {
            if (!h || !*h) throw ScriptError("Null Function Pointer");
            (*h)(values..., list);
        } catch (const ScriptError& e) {
            report(std::string(e.what()));
            ++i;
            continue;
        }
        // Still listed (anywhere)? The usual case, still at i, is checked first.
        if ((i < list.entries.size() && list.entries[i] == h) || list.contains(h)) ++i;
    }
}

}  // namespace zentrel
