/*
 * Exposes a transition shape's alpha and visible by name, through a table of getter and setter
 * pairs that extends the parent class's table.
 */
#include "transitions/TransitionShape.h"

namespace zentrel {

namespace {

// The cast is unchecked, so the object passed in must really be a TransitionShape.
TransitionShape& self(platform::MemberObject& o) {
    return static_cast<TransitionShape&>(o);
}
const TransitionShape& self(const platform::MemberObject& o) {
    return static_cast<const TransitionShape&>(o);
}

}  // namespace

const platform::MemberTable& TransitionShape::members() {
    using platform::Member;
    using platform::Value;
    // Built on the first call and shared by every later one, so the returned reference stays
    // valid.
    static const platform::MemberTable table(
        MemberObject::members(),
        {
            Member{"alpha", [](const platform::MemberObject& o) { return Value(self(o).alpha); },
                   [](platform::MemberObject& o, const Value& v) { self(o).alpha = v.asFloat(); }},
            Member{"visible", [](const platform::MemberObject& o) { return Value(self(o).visible); },
                   [](platform::MemberObject& o, const Value& v) { self(o).visible = v.asBool(); }},
        });
    return table;
}

}  // namespace zentrel
