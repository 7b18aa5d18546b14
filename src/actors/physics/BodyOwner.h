#pragma once
// What the contact bookkeeping needs of the actor that owns a body: its kind, whether it is
// parked in its type's pool, its contact tables and, for a region, the members it counts. The
// actor class implements it; the physics layer holds owners only as plain pointers.

#include <memory>

#include "actors/physics/Contact.h"
#include "ds/IntHashTable.h"

namespace zentrel {

class BodyOwner {
public:
    enum class Kind { Actor, Region, Terrain };

    virtual ~BodyOwner() = default;

    virtual Kind bodyOwnerKind() const { return Kind::Actor; }
    // True while the actor is parked in its type's pool (`recycled`).
    virtual bool isRecycledOwner() const = 0;
    // Drops the collision record kept under the contact's key (`collisions`.clr and
    // `collisionsCount` − 1); true when there was one. The contact says which contact the key
    // belongs to, for when two contacts share a key after the numbering wrapped.
    virtual bool dropCollision(const Contact& contact) = 0;
    // Records a contact that began under its key and drops a record still left under it for
    // that contact. Nothing once the tables were dropped.
    void addContact(const Contact& contact) {
        if (!contacts) return;
        contacts->set(contact.getKey(), contact);
        contactCount += 1;
        dropCollision(contact);
    }
    // Records a contact with a region (no counter changes).
    void addRegionContact(const Contact& contact) {
        if (regionContacts) regionContacts->set(contact.getKey(), contact);
    }
    // A region's members: an actor began touching it / its last contact with it ended.
    virtual void regionAddActor(BodyOwner& actor) {}
    virtual void regionRemoveActor(BodyOwner& actor) {}

    // Current contacts by key, every kind except those of an ordinary actor with a region; null
    // once the actor's tables were dropped. The contact listener writes them during the step.
    std::unique_ptr<IntHashTable<Contact>> contacts;
    // Contacts of an ordinary actor with regions (kept on the actor, not on the region).
    std::unique_ptr<IntHashTable<Contact>> regionContacts;
    int contactCount = 0;  // kept beside `contacts`
};

}  // namespace zentrel
