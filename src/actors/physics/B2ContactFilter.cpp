/*
 * Decides whether two fixtures may touch by resolving each one's group and looking the pair up in
 * the collision matrix.
 */
#include "actors/physics/B2ContactFilter.h"

#include "actors/physics/BodyRecord.h"
#include "actors/physics/FixtureRecord.h"
#include "io/GameModel.h"

namespace zentrel {

int B2ContactFilter::groupOf(b2Fixture* fixture) {
    const auto* rec = reinterpret_cast<const FixtureRecord*>(fixture->GetUserData().pointer);
    // A fixture without a record counts as an ordinary actor, and so does an inheriting one whose
    // body has no record.
    const int g = rec ? rec->groupID : GameModel::ACTOR_ID;
    if (g != GameModel::INHERIT_ID) return g;
    const auto* body = reinterpret_cast<const BodyRecord*>(fixture->GetBody()->GetUserData().pointer);
    return body ? body->groupID : GameModel::ACTOR_ID;
}

bool B2ContactFilter::groupsCollide(int gA, int gB) {
    // The order matters: -1 against a region is refused here, before the region rule accepts.
    // Regions in turn must pass before the range checks, which reject negative groups.
    if (gA == -1 || gB == -1) return false;
    if (gA == GameModel::REGION_ID || gB == GameModel::REGION_ID) return true;
    const auto& map = GameModel::collisionMap;
    if (gA < 0 || static_cast<size_t>(gA) >= map.size()) return false;
    const auto& row = map[gA];
    if (gB < 0 || static_cast<size_t>(gB) >= row.size()) return false;
    return row[gB];
}

bool B2ContactFilter::shouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return groupsCollide(groupOf(fixtureA), groupOf(fixtureB));
}

bool B2ContactFilter::rayCollide(b2Fixture* userData, b2Fixture* fixture) {
    return !userData || shouldCollide(userData, fixture);
}

}  // namespace zentrel
