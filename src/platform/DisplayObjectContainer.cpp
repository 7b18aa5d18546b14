/*
 * Keeps an ordered list of owned children and, in step with it, each child's plain back pointer to
 * its parent. Additions end in attach and removals in detach: attach links first and then
 * announces, while detach announces first and then unlinks, so listeners find the object on the
 * stage in both cases. Those listeners run in the middle of the operation and may change the same
 * list, which is why indices are looked up or clamped again after a broadcast. Reordering edits
 * the list directly and sends no events.
 */
#include "platform/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Sends the event to the object and to all its descendants, parents first.
void broadcast(DisplayObject& object, const char* type) {
    Event e(type);
    e.target = &object;
    object.dispatchEvent(e);
    if (DisplayObjectContainer* c = object.asContainer()) {
        // The count is read again on each pass and the child is held by a shared pointer, because
        // a listener may remove children or drop the last other reference to one.
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto child = c->getChildPtrAt(i)) broadcast(*child, type);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child can outlive the container when someone else shares it; its plain parent pointer
    // would then dangle.
    for (auto& c : children) c->parentNode = nullptr;
}

void DisplayObjectContainer::attach(std::shared_ptr<DisplayObject> child, int index) {
    // Taken before the move below, which leaves `child` empty.
    DisplayObject* raw = child.get();
    child->parentNode = this;
    // The index must already lie in 0..numChildren(); addChildAt checks and clamps it.
    children.insert(children.begin() + index, std::move(child));
    // Comes after linking, so a listener already sees the new parent. A container that is off the
    // stage sends nothing.
    if (stage()) broadcast(*raw, Event::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::detach(int index) {
    // This copy keeps the object alive through the listeners and the erase, and is what the caller
    // gets back.
    std::shared_ptr<DisplayObject> child = children[index];
    // Sent while the object is still on the stage, as it is about to leave.
    if (stage()) broadcast(*child, Event::REMOVED_FROM_STAGE);
    int now = getChildIndex(child.get());  // listeners may have changed the list
    // If a listener has already taken the child out, it is unlinked and perhaps in another parent,
    // so nothing more may be touched here.
    if (now >= 0) {
        if (keepDetached) keepDetached->push_back(child);
        children.erase(children.begin() + now);
        child->parentNode = nullptr;
    }
    return child;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    int index = numChildren();
    // Re-adding an own child means moving it to the top: with 3 children the last place is 2, not
    // 3.
    if (child && child->parentNode == this) --index;
    return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) {
        trace("addChildAt: the child is null");
        return nullptr;
    }
    // Adding an ancestor would close a loop: containers would own each other and walks up the
    // parents would not end.
    if (child.get() == this || (child->asContainer() && child->asContainer()->contains(this))) {
        trace("addChildAt: an object cannot be added to itself or to one of its descendants");
        return nullptr;
    }
    // An own child gives up its old place first, so with 3 children it may go to 0..2, a new one
    // to 0..3.
    int limit = numChildren() - (child->parentNode == this ? 1 : 0);
    if (index < 0 || index > limit) {
        trace("addChildAt: index " + std::to_string(index) + " is out of range 0.." + std::to_string(limit));
        return nullptr;
    }
    DisplayObject* raw = child.get();
    if (child->parentNode == this) {
        // Only a new place in the same list: the object never leaves the stage.
        setChildIndex(raw, std::min(index, numChildren() - 1));
        return raw;
    }
    // Detaching runs removal listeners, which may also shorten this list, hence the second clamp
    // below: index 3 accepted for 3 children becomes 2 if one of them has gone by then.
    if (DisplayObjectContainer* old = child->parentNode) old->detach(old->getChildIndex(child.get()));
    attach(std::move(child), std::min(index, numChildren()));
    return raw;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) {
        trace("removeChild: the object is not a child of this container");
        return nullptr;
    }
    return detach(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        trace("removeChildAt: index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return detach(index);
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    begin = std::max(begin, 0);
    end = std::min(end, numChildren() - 1);
    // Going from the top down keeps the lower indices valid after each removal: with 5 children
    // and begin 1, it detaches 4, 3, 2, 1. The size test ends the loop if listeners have shortened
    // the list to i or less. An empty list gives end = -1 and no pass.
    for (int i = end; i >= begin && i < numChildren(); --i) detach(i);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        trace("getChildAt: index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return children[index].get();
}

// Gives the caller a share in the ownership and, unlike getChildAt, stays silent when out of
// range, so it suits walks over a list that may change.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildPtrAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0 || index < 0 || index >= numChildren()) {
        trace("setChildIndex: not a child, or index " + std::to_string(index) + " out of range");
        return false;
    }
    // Holds a reference while the list has none, so the erase cannot destroy the object.
    auto keep = children[from];
    children.erase(children.begin() + from);
    // The index counts places after the erase, so it is the child's final place: moving A to 2 in
    // A B C D gives B C D, then B C A D.
    children.insert(children.begin() + index, std::move(keep));
    return true;
}

bool DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        trace("swapChildren: both objects must be children of this container");
        return false;
    }
    std::swap(children[ia], children[ib]);
    return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbs from the object towards the root, so the cost depends on depth, not on the number of
    // children. Null gives false.
    for (const DisplayObject* p = object; p; p = p->parent())
        if (p == this) return true;
    return false;
}

}  // namespace platform
