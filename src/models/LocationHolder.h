#pragma once
// The target of an actor's position tweens: tweens write members by name, and the actor reads
// the frame's top-left corner back from here (pixels).

#include "platform/Members.h"

namespace zentrel {

class LocationHolder : public platform::MemberObject {
public:
    double x = 0;
    double y = 0;

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(MemberObject::members(),
                                                 {
                                                     platform::field<&LocationHolder::x>("x"),
                                                     platform::field<&LocationHolder::y>("y"),
                                                 });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
