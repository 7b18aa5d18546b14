// A dead body at rest on what bears it, or dropping onto it.

#include "scripts/intruders/LyingBody.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Script;

namespace {

// What may bear a span from `left` to `right` at a top between `from` and `to` (pixels, down is
// larger): the top of a ground cell under either end, or of a boulder's body under it. `boulder`
// hears each boulder that does, with its top.
template <class F>
std::optional<double> bearingTop(double left, double right, double from, double to, bool& ground, F boulder) {
    std::optional<double> top;
    const auto consider = [&](double y) {
        if (y >= from && y <= to && (!top || y < *top)) top = y;
    };
    ground = false;
    const double th = Script::getTileHeight();
    if (th > 0)
        for (double row = std::ceil(from / th); row * th <= to; ++row)
            for (double x : {left, right})
                if (row * th >= from && IntruderDeaths::groundAt(x, row * th + th / 2)) {
                    ground = true;
                    consider(row * th);
                }
    for (int type : members::BOULDERS)
        for (Actor* b : LiveActors::ofType(type)) {
            const Body body = bodyOf(type);
            const double bx = b->getX(false), y = b->getY(false) + body.top;
            if (bx + body.left < right && bx + body.right() > left && y >= from && y <= to) {
                boulder(b);
                consider(y);
            }
        }
    return top;
}

}  // namespace

void LyingBody::step(Actor* man, bool dead) {
    if (!dead || taken || (resting && undisturbed(man))) return;
    lie(man);
}

bool LyingBody::undisturbed(const Actor* body) const {
    if (body->getX(false) != x || body->getY(false) != y || !body->ignoresGravity() ||
        body->getXVelocity() != 0 || body->getYVelocity() != 0)
        return false;
    if (onGround) return true;
    // One boulder still where it was bears it as it did.
    return std::any_of(bearers.begin(), bearers.end(), [](const Bearer& b) {
        return LiveActors::isLive(b.boulder) && b.boulder->getX(false) == b.x &&
               b.boulder->getY(false) == b.y;
    });
}

void LyingBody::lie(Actor* body) {
    resting = false;
    // Across, the span of his body as it stood; down, the frame's bottom, where every dead shape
    // ends.
    const Body shape = bodyOf(body->typeID);
    const double left = body->getX(false) + shape.left + 0.5, right = body->getX(false) + shape.right() - 0.5;
    const auto feet = [body] { return body->getY(false) + body->getHeight(); };
    // Dropping, it may have passed a top in this step: it lands on it. At rest it stays exactly
    // where it lies.
    const bool dropping = !body->ignoresGravity();
    const double perStep = zentrel::Engine::toPixelUnits(zentrel::Engine::STEP_SIZE / 1000.0);
    const double fell = dropping ? std::max(0.0, body->getYVelocity() * perStep) : 0;
    bool ground = false;
    const auto top =
        bearingTop(left, right, feet() - fell - SLACK, feet() + SLACK, ground, [](const Actor*) {});
    if (!top) {
        body->setIgnoreGravity(false);
        return;
    }
    if (dropping) body->setY(*top - body->getHeight(), false, true);
    IntruderDeaths::stopDead(body);
    // What bears it where it lies now: until that or the body moves, it would find the same.
    bearers.clear();
    bearingTop(left, right, feet() - SLACK, feet() + SLACK, onGround, [this](const Actor* b) {
        bearers.push_back({b, b->getX(false), b->getY(false)});
    });
    x = body->getX(false);
    y = body->getY(false);
    resting = onGround || !bearers.empty();
}

}  // namespace scripts
