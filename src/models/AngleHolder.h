#pragma once
// The target of an actor's rotation tweens: tweens write members by name, and the actor reads
// the angle back from here.

#include "platform/Members.h"

namespace zentrel {

class AngleHolder : public platform::MemberObject {
public:
    double angle = 0;

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(MemberObject::members(),
                                                 {
                                                     platform::field<&AngleHolder::angle>("angle"),
                                                 });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
