#pragma once
// A display object with children, drawn back to front in index order (index 0 at the back).
// The container owns its children (std::shared_ptr). Adding a child that already has a parent
// moves it. Children added to a container on the stage, and all their descendants, receive
// "addedToStage" at once; removed ones receive "removedFromStage". Invalid arguments (null,
// an index out of range, a child of another container, adding an ancestor) change nothing and
// write a trace line.

#include <climits>
#include <memory>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/ObjectArena.h"

namespace platform {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adds on top; returns the child, or null when it cannot be added.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    // Inserts at index 0..numChildren() (0 = bottom).
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Detaches the child and hands back ownership; null when it is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children with indices begin..end (inclusive, clamped to the list).
    void removeChildren(int begin = 0, int end = INT_MAX);

    DisplayObject* getChildAt(int index) const;  // null when out of range
    // The same without the range check, for walks that test the index themselves.
    DisplayObject* childAt(int index) const { return children[static_cast<size_t>(index)].get(); }
    std::shared_ptr<DisplayObject> getChildPtrAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool setChildIndex(DisplayObject* child, int index);
    bool swapChildren(DisplayObject* a, DisplayObject* b);
    // True for this container itself and for any descendant.
    bool contains(const DisplayObject* object) const;
    int numChildren() const { return static_cast<int>(children.size()); }

    bool mouseChildren = true;

    // While set (the renderer sets it for the length of a render), every child taken out of a
    // container is also kept here, so that a walk holding plain pointers to children never sees
    // one freed under it.
    static inline std::vector<std::shared_ptr<DisplayObject>>* keepDetached = nullptr;

    DisplayObjectContainer* asContainer() override { return this; }

private:
    // In the arena, next to the objects: a render reads every container's list.
    std::vector<std::shared_ptr<DisplayObject>, ArenaAllocator<std::shared_ptr<DisplayObject>>> children;
    void attach(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> detach(int index);
};

}  // namespace platform
