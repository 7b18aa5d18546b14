#pragma once
// The `transform` of a display object as by-name access sees it: reading `colorTransform`
// gives a copy of the object's colour transform; assigning one applies a copy to the object.
// It refers to its object without owning it: once a shared-owned object is gone, reads give
// null and assignments do nothing.

#include <memory>
#include <string>

#include "platform/ColorTransform.h"
#include "platform/Members.h"

namespace platform {

class DisplayObject;

class Transform : public MemberObject {
public:
    explicit Transform(DisplayObject& owner);

    std::shared_ptr<ColorTransform> getColorTransform() const;
    void setColorTransform(std::shared_ptr<ColorTransform> colorTransform);

    static const MemberTable& members();
    const MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "Transform"; }

private:
    std::weak_ptr<DisplayObject> shared;
    // Set only for an object not owned by a shared_ptr: its owner keeps it alive while it is
    // tweened, as for any object a tween is given by pointer.
    DisplayObject* owner;
};

}  // namespace platform
