/*
 * Fills the handle once, at construction: owner and group from the fixture's record, the sensor
 * flag from the library, the body's owner from the body's record.
 */
#include "actors/physics/PhysicsFixture.h"

#include <box2d/box2d.h>

#include "actors/physics/BodyRecord.h"
#include "actors/physics/FixtureRecord.h"

namespace zentrel {

PhysicsFixture::PhysicsFixture(b2Fixture* f) : fixture(f) {
    if (!f) return;
    // Without a record, owner stays null and the group 0.
    if (const auto* rec = reinterpret_cast<const FixtureRecord*>(f->GetUserData().pointer)) {
        owner = rec->owner;
        groupID = rec->groupID;
    }
    sensor = f->IsSensor();
    if (b2Body* b = f->GetBody()) {
        body = true;
        if (const auto* rec = reinterpret_cast<const BodyRecord*>(b->GetUserData().pointer))
            bodyOwner = rec->owner;
    }
}

}  // namespace zentrel
