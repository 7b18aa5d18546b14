/*
 * Builds the table through which tweens and by-name access reach the eight numbers of a colour
 * transform.
 */
#include "platform/ColorTransform.h"

namespace platform {

const MemberTable& ColorTransform::members() {
    // Built on the first call and shared by all transforms; it extends the base class's table. A
    // new field needs an entry here to be reachable by name.
    static const MemberTable table(MemberObject::members(),
                                   {
                                       field<&ColorTransform::redMultiplier>("redMultiplier"),
                                       field<&ColorTransform::greenMultiplier>("greenMultiplier"),
                                       field<&ColorTransform::blueMultiplier>("blueMultiplier"),
                                       field<&ColorTransform::alphaMultiplier>("alphaMultiplier"),
                                       field<&ColorTransform::redOffset>("redOffset"),
                                       field<&ColorTransform::greenOffset>("greenOffset"),
                                       field<&ColorTransform::blueOffset>("blueOffset"),
                                       field<&ColorTransform::alphaOffset>("alphaOffset"),
                                   });
    return table;
}

}  // namespace platform
