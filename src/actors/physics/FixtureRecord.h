#pragma once
// The engine's record on a fixture (the fixture's user data): its collision group and its actor.
// The world owns it and frees it with the fixture.

namespace zentrel {

class BodyOwner;

struct FixtureRecord {
    BodyOwner* owner = nullptr;
    int groupID = 3;  // −1000 takes the body's group
};

}  // namespace zentrel
