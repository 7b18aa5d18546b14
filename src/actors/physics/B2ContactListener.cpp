#include "actors/physics/B2ContactListener.h"

#include "actors/physics/BodyOwner.h"
#include "actors/physics/FixtureRecord.h"

namespace zentrel {

namespace {

bool isRegion(const BodyOwner* o) {
    return o && o->bodyOwnerKind() == BodyOwner::Kind::Region;
}
bool isTerrain(const BodyOwner* o) {
    return o && o->bodyOwnerKind() == BodyOwner::Kind::Terrain;
}
// An actor that a region counts as inside: neither a region nor a terrain.
bool isOrdinary(const BodyOwner* o) {
    return o && !isRegion(o) && !isTerrain(o);
}

void addRegionContact(BodyOwner& region, BodyOwner& actor, const Contact& c) {
    region.regionAddActor(actor);
    actor.addRegionContact(c);
}

// The actor's contact with the region ended: it leaves the region unless another recorded
// contact still joins them, or always when the actor is parked.
void endRegionContact(BodyOwner& region, BodyOwner& actor, const Contact& c) {
    bool found = false;
    if (actor.regionContacts) {
        actor.regionContacts->remove(c);
        auto it = actor.regionContacts->iterator();
        while (it->hasNext() && !found) {
            const Contact other = it->next();
            found = other.getOwnerA() == &region || other.getOwnerB() == &region;
        }
    }
    if (found && !actor.isRecycledOwner()) return;
    region.regionRemoveActor(actor);
}

void removeContact(BodyOwner* o, const Contact& c) {
    if (!o) return;
    o->dropCollision(c);
    if (o->contacts && o->contacts->remove(c)) o->contactCount -= 1;
}

}  // namespace

int B2ContactListener::nextKey() {
    if (KEY_LOCK > MAX_KEY) KEY_LOCK = 0;
    return KEY_LOCK++;
}

BodyOwner* B2ContactListener::ownerOf(b2Fixture* fixture) {
    if (!fixture) return nullptr;
    const auto* rec = reinterpret_cast<const FixtureRecord*>(fixture->GetUserData().pointer);
    return rec ? rec->owner : nullptr;
}

int B2ContactListener::keyOf(const b2Contact* contact) const {
    auto it = keys.find(contact);
    return it == keys.end() ? -1 : it->second;
}

void B2ContactListener::beginContact(b2Contact* contact) {
    const int k = nextKey();
    keys[contact] = k;
    const Contact c(contact, k);
    BodyOwner* a = ownerOf(contact->GetFixtureA());
    BodyOwner* b = ownerOf(contact->GetFixtureB());
    if (isRegion(a) && isOrdinary(b)) {
        addRegionContact(*a, *b, c);
    } else if (isRegion(b) && isOrdinary(a)) {
        addRegionContact(*b, *a, c);
    } else {
        if (a) a->addContact(c);
        if (b) b->addContact(c);
    }
}

void B2ContactListener::endContact(b2Contact* contact) {
    // Only a contact that began has records; each is ended once.
    auto found = keys.find(contact);
    if (found == keys.end()) return;
    const Contact c(contact, found->second);
    keys.erase(found);
    BodyOwner* a = ownerOf(contact->GetFixtureA());
    BodyOwner* b = ownerOf(contact->GetFixtureB());
    // The same test as at the begin, so what was recorded in the contact tables leaves them.
    if (isRegion(a) && isOrdinary(b)) {
        endRegionContact(*a, *b, c);
    } else if (isRegion(b) && isOrdinary(a)) {
        endRegionContact(*b, *a, c);
    } else {
        removeContact(a, c);
        removeContact(b, c);
    }
}

}  // namespace zentrel
