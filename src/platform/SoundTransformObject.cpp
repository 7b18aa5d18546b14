/*
 * Builds the table through which volume and pan are read and written by name; values are stored as
 * given, without clamping.
 */
#include "platform/SoundTransformObject.h"

namespace platform {

namespace {
// The member pointer is a template argument, so the lambdas need no capture.
template <double SoundTransform::*M>
Member part(std::string_view name) {
    return {name,
            [](const MemberObject& o) { return Value(static_cast<const SoundTransformObject&>(o).value.*M); },
            [](MemberObject& o, const Value& v) {
                static_cast<SoundTransformObject&>(o).value.*M = v.asFloat();
            }};
}
}  // namespace

const MemberTable& SoundTransformObject::members() {
    static const MemberTable table(MemberObject::members(), {part<&SoundTransform::volume>("volume"),
                                                             part<&SoundTransform::pan>("pan")});
    return table;
}

}  // namespace platform
