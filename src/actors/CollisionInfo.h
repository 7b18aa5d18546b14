#pragma once
// A small pooled record of one projection test: the interval a mask covers on an axis and the
// two masks involved.

#include <memory>
#include <vector>

#include "platform/Members.h"

namespace zentrel {

class Mask;

class CollisionInfo : public platform::MemberObject {
public:
    CollisionInfo() { reset(); }

    double max = 0;
    double min = 0;
    Mask* maskA = nullptr;  // not owned
    Mask* maskB = nullptr;
    bool solidCollision = true;

    virtual void reset();

    // The pool: the most recently recycled record first, else a new one. Recycled records are
    // handed out as they were left (not reset).
    static inline std::vector<std::unique_ptr<CollisionInfo>> infoArray;
    static std::unique_ptr<CollisionInfo> getCollisionInfo();
    static void recycle(std::unique_ptr<CollisionInfo> info);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "CollisionInfo"; }
};

}  // namespace zentrel
