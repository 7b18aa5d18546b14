/*
 * Reads and writes a display object's colour transform by copy, reaching the object through a weak
 * or a plain pointer, whichever suits its ownership.
 */
#include "platform/Transform.h"

#include "platform/DisplayObject.h"

namespace platform {

// An object without a shared owner yields an expired weak pointer, which selects the plain one.
// The test relies on shared being declared, and so initialised, before owner.
Transform::Transform(DisplayObject& owner)
    : shared(owner.weak_from_this()), owner(shared.expired() ? &owner : nullptr) {}

std::shared_ptr<ColorTransform> Transform::getColorTransform() const {
    const std::shared_ptr<DisplayObject> held = shared.lock();  // alive while it is read
    const DisplayObject* o = owner ? owner : held.get();
    return o ? std::make_shared<ColorTransform>(o->colorTransform) : nullptr;
}

void Transform::setColorTransform(std::shared_ptr<ColorTransform> colorTransform) {
    const std::shared_ptr<DisplayObject> held = shared.lock();
    DisplayObject* o = owner ? owner : held.get();
    if (o && colorTransform) o->colorTransform = *colorTransform;
}

const MemberTable& Transform::members() {
    static const MemberTable table(
        MemberObject::members(),
        {property<&Transform::getColorTransform, &Transform::setColorTransform>("colorTransform")});
    return table;
}

}  // namespace platform
