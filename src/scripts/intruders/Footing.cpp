// What bears a body from below, from its contacts.

#include "scripts/intruders/Footing.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/Engine.h"

namespace scripts {

void Footing::note(const zentrel::Collision& c) {
    if (!c.otherActor || c.otherShape.isSensor() || !c.points) return;
    // The normal runs from the contact's first body to its second; what bears the body lies
    // below it.
    const double down = c.thisActor == c.actorA ? 1 : -1;
    gathered.touched = gathered.touched || !c.points->empty();
    for (const zentrel::CollisionPoint& p : *c.points) {
        if (!(p.normalY * down > 0.5)) continue;
        const double x = zentrel::Engine::toPixelUnits(p.x);
        gathered.left = gathered.borne ? std::min(gathered.left, x) : x;
        gathered.right = gathered.borne ? std::max(gathered.right, x) : x;
        gathered.borne = true;
    }
}

Footing::Span Footing::take() {
    const Span span = gathered;
    gathered = Span();
    return span;
}

bool Footing::stands(const zentrel::Actor* actor) {
    // Below what a single step of the world's gravity gives a body that starts to fall.
    constexpr double STILL = 0.05;
    const Span span = take();
    return span.borne || actor->ignoresGravity() || (span.touched && std::abs(actor->getYVelocity()) < STILL);
}

}  // namespace scripts
