#pragma once
// Listener lists: ordered lists of closures owned by the engine, an actor or a region. Every
// listener receives its event's values followed by its own list, so that it can remove itself
// while the list is walked. A listener's identity is its handle: the same handle added twice
// is listed twice, and removal finds a handle, not an equal-looking closure. Change a list only
// through add, remove and clear: they keep what leaves it alive while it is walked.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DeferredRelease.h"
#include "core/ScriptError.h"

namespace zentrel {

template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args..., ListenerList&)>;
    using Handle = std::shared_ptr<Function>;

    ListenerList() = default;
    // A copy or an assignment is another list: removers made for this one do not reach it.
    ListenerList(const ListenerList& o) : entries(o.entries) {}
    ListenerList& operator=(const ListenerList& o) {
        entries = o.entries;
        alive = std::make_shared<char>();
        return *this;
    }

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
        released.release(std::move(*it));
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
    void clear() { released.releaseAll(entries); }
    // Removes every entry of the handle, scanning from the last to the first.
    void removeEvery(const Handle& h) {
        for (size_t i = entries.size(); i-- > 0;)
            if (entries[i] == h) {
                released.release(std::move(entries[i]));
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    // A call that later removes every entry of the handle from this list; it does nothing once
    // the list or the listener is gone. An actor keeps these for its scripts' listeners.
    std::function<void()> remover(const Handle& h) {
        return [list = this, alive = std::weak_ptr<char>(alive), listener = std::weak_ptr<Function>(h)] {
            if (alive.expired()) return;
            if (Handle l = listener.lock()) list->removeEvery(l);
        };
    }

    std::vector<Handle> entries;
    DeferredRelease<Handle> released;  // for the walk

private:
    std::shared_ptr<char> alive = std::make_shared<char>();  // expires with this list
};

// The one walk of a list of callables. The length is read again before every call, so entries
// added during the walk run in the same walk; the index advances only when the entry that just
// ran is still listed, so an entry may remove itself without the next one being skipped. An
// entry is known by `identity` (null: it holds no function) and run by `call`. A ScriptError (a
// text thrown by a script, or an entry without a function, "Null Function Pointer") is handed
// to `report` and the walk goes on with the next index; any other exception ends the walk and
// passes on. The caller keeps what `call` runs alive for the call.
template <class Entries, class Identity, class Call, class Report>
void walkEntries(Entries& entries, Identity&& identity, Call&& call, Report&& report) {
    size_t i = 0;
    while (i < entries.size()) {
        const auto* f = identity(entries[i]);
        try {
            if (!f) throw ScriptError("Null Function Pointer");
            call(entries[i]);
        } catch (const ScriptError& e) {
            report(std::string(e.what()));
            ++i;
            continue;
        }
        // Still listed (anywhere)? The usual case, still at i, is checked first.
        if (i < entries.size() && identity(entries[i]) == f) {
            ++i;
            continue;
        }
        for (const auto& e : entries) {
            if (identity(e) == f) {
                ++i;
                break;
            }
        }
    }
}

// The walk of a listener list: each listener gets the values and then the list.
template <class Report, class... Args, class... Values>
void walkListeners(ListenerList<Args...>& list, Report&& report, Values&&... values) {
    using Handle = typename ListenerList<Args...>::Handle;
    // Whatever leaves the list during the walk lives until the walk ends, so a listener is
    // called, and then looked for, through a plain pointer.
    typename DeferredRelease<Handle>::Walk walk(list.released);
    walkEntries(
        list.entries, [](const Handle& h) { return h && *h ? h.get() : nullptr; },
        [&](const Handle& h) { (*h)(values..., list); }, report);
}

}  // namespace zentrel
