#pragma once
// The engine's contact listener: gives each beginning contact a key and records it in the
// owners' contact tables; removes the records when it ends. It only records: it never creates,
// destroys or enables anything, since it runs inside the step.
//
// The key stays in a side table from contact to key for as long as the contact lives, so an end
// finds exactly the records of its own begin (also after the numbering wrapped and a newer
// contact took the same key), an end reported twice does nothing, and a contact that never
// began is never ended.

#include <box2d/box2d.h>

#include <unordered_map>

#include "actors/physics/Contact.h"

namespace zentrel {

class BodyOwner;

class B2ContactListener : public b2ContactListener {
public:
    // The next key; keys run 0..5000 and then start again at 0. Never reset, not even by a new
    // world.
    static inline int KEY_LOCK = 0;
    static constexpr int MAX_KEY = 5000;

    // Takes the next key.
    static int nextKey();

    void BeginContact(b2Contact* contact) override { beginContact(contact); }
    void EndContact(b2Contact* contact) override { endContact(contact); }

    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);
    // -1 when the contact has not begun (or has ended).
    int keyOf(const b2Contact* contact) const;
    // Live contacts that began and have not ended.
    size_t liveContacts() const { return keys.size(); }
    // Forgets every key without ending anything (the world is going away).
    void clear() { keys.clear(); }

    static BodyOwner* ownerOf(b2Fixture* fixture);

private:
    std::unordered_map<const b2Contact*, int> keys;
};

}  // namespace zentrel
