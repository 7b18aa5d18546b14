#pragma once
// What leaves a list while the list is walked, kept alive until the outermost walk of that list
// ends. A walk then calls its entries through plain pointers, with no reference count per call:
// an entry that removes itself, others or the whole list frees nothing the walk still runs or
// compares against, and no freed entry's address can be taken by a new one mid-walk.

#include <utility>
#include <vector>

namespace zentrel {

template <class Ptr>
class DeferredRelease {
public:
    DeferredRelease() = default;
    // A copy is a new list's: it is not being walked.
    DeferredRelease(const DeferredRelease&) {}
    DeferredRelease& operator=(const DeferredRelease&) { return *this; }

    // Marks a walk for its lifetime; walks of one list may nest.
    class Walk {
    public:
        explicit Walk(DeferredRelease& d) : d(d) { ++d.depth; }
        ~Walk() {
            if (--d.depth > 0 || d.kept.empty()) return;
            // Moved out first: a released entry's destructor may touch the list again.
            std::vector<Ptr> dead = std::move(d.kept);
            d.kept.clear();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        DeferredRelease& d;
    };

    // Takes an entry that left the list: kept while a walk runs, released at once otherwise.
    void release(Ptr p) {
        if (depth > 0) kept.push_back(std::move(p));
    }
    // Empties the list, every entry released as by release.
    void releaseAll(std::vector<Ptr>& list) {
        for (Ptr& p : list) release(std::move(p));
        list.clear();
    }

private:
    int depth = 0;
    std::vector<Ptr> kept;
};

}  // namespace zentrel
