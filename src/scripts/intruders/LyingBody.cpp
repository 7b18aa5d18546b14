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

// The highest top between `from` and `to` (pixels, down is larger) that bears something spanning
// `left` to `right`: the top of a ground cell under either end, or of a boulder's body under it.
std::optional<double> bearingTop(double left, double right, double from, double to) {
    std::optional<double> top;
    const auto consider = [&](double y) {
        if (y >= from && y <= to && (!top || y < *top)) top = y;
    };
    const double th = Script::getTileHeight();
    if (th > 0)
        for (double row = std::ceil(from / th); row * th <= to; ++row)
            for (double x : {left, right})
                if (IntruderDeaths::groundAt(x, row * th + th / 2)) consider(row * th);
    for (int type : {types::BOULDER, types::TALL_BOULDER, types::LONG_BOULDER})
        for (Actor* boulder : LiveActors::ofType(type)) {
            const Body body = bodyOf(type);
            const double bx = boulder->getX(false);
            if (bx + body.left < right && bx + body.right() > left) consider(boulder->getY(false) + body.top);
        }
    return top;
}

}  // namespace

void LyingBody::lie(Actor* body) {
    // Across, the span of his body as it stood; down, the frame's bottom, where every dead shape
    // ends.
    const Body shape = bodyOf(body->typeID);
    const double x = body->getX(false);
    const double left = x + shape.left + 0.5, right = x + shape.right() - 0.5;
    const double feet = body->getY(false) + body->getHeight();
    // Dropping, it may have passed a top in this step: it lands on it. At rest it stays exactly
    // where it lies.
    const bool dropping = !body->ignoresGravity();
    const double perStep = zentrel::Engine::toPixelUnits(zentrel::Engine::STEP_SIZE / 1000.0);
    const double fell = dropping ? std::max(0.0, body->getYVelocity() * perStep) : 0;
    if (const auto top = bearingTop(left, right, feet - fell - SLACK, feet + SLACK)) {
        if (dropping) body->setY(*top - body->getHeight(), false, true);
        IntruderDeaths::stopDead(body);
        return;
    }
    body->setIgnoreGravity(false);
}

}  // namespace scripts
