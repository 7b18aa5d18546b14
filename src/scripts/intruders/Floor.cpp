// What a man stands on, and whether a thing stands on it with him.

#include "scripts/intruders/Floor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Script;

namespace {

// The stretches of a floor at `height` that the boulders bear: slabs, and boulders a man stands on.
std::vector<std::pair<double, double>> borneByBoulders(double height) {
    std::vector<std::pair<double, double>> out;
    for (int type : members::BOULDERS)
        for (const Actor* b : LiveActors::ofType(type)) {
            const Floor::Box box = Floor::bodyOf(b);
            if (std::abs(box.top - height) <= Floor::FOOT) out.emplace_back(box.left, box.right);
        }
    return out;
}

}  // namespace

Floor::Box Floor::bodyOf(const Actor* a) {
    const double x = a->getX(false), y = a->getY(false);
    const Body body = scripts::bodyOf(a->typeID);
    if (body.width <= 0 || body.height <= 0) return {x, y, x + a->getWidth(), y + a->getHeight()};
    return {x + body.left, y + body.top, x + body.right(), y + body.bottom()};
}

Floor::Box Floor::manAt(double x, double top) {
    const Body man = bodies::ARCHAEOLOGIST;
    return {x - man.width / 2, top + man.top, x + man.width / 2, top + man.bottom()};
}

std::optional<double> Floor::under(const Actor* man) {
    const Box him = bodyOf(man);
    const double feet = him.bottom;
    for (double x : {him.left + 1, (him.left + him.right) / 2, him.right - 1})
        if (IntruderDeaths::groundAt(x, feet + FOOT)) return feet;
    for (const auto& [left, right] : borneByBoulders(feet))
        if (left < him.right && right > him.left) return feet;
    return std::nullopt;
}

bool Floor::holds(const Actor* man, const Box& place) {
    const std::optional<double> floor = under(man);
    if (!floor || !(std::abs(place.bottom - *floor) <= FOOT)) return false;
    const double cell = Script::getTileWidth();
    if (cell <= 0) return false;
    const Box him = bodyOf(man);

    // What bears the floor under the two of them and between: the ground's cells and the
    // boulders' tops at its height.
    const int firstColumn = Script::getTilePosition(0, std::min(him.left, place.left));
    const int lastColumn = Script::getTilePosition(0, std::max(him.right, place.right) - 0.5);
    std::vector<std::pair<double, double>> borne = borneByBoulders(*floor);
    for (int column = firstColumn; column <= lastColumn; ++column)
        if (IntruderDeaths::groundAt((column + 0.5) * cell, *floor + FOOT))
            borne.emplace_back(column * cell, (column + 1) * cell);
    // A thing that nothing bears at his floor's height falls past it.
    if (std::none_of(borne.begin(), borne.end(),
                     [&](const auto& b) { return b.first < place.right && b.second > place.left; }))
        return false;

    // Side by side or one over the other, nothing lies between them.
    if (place.right >= him.left && place.left <= him.right) return true;
    // The stretch between his body and the place.
    const bool onHisRight = place.left > him.right;
    const double from = onHisRight ? him.right : place.right, to = onHisRight ? place.left : him.left;
    // Rock at his body's height anywhere between them: a wall, a pillar or a step.
    const int topRow = Script::getTilePosition(1, him.top + FOOT),
              lowRow = Script::getTilePosition(1, *floor - FOOT);
    for (int column = Script::getTilePosition(0, from); column <= Script::getTilePosition(0, to - 0.5);
         ++column)
        for (int row = topRow; row <= lowRow; ++row)
            if (IntruderDeaths::groundAt((column + 0.5) * cell, (row + 0.5) * Script::getTileHeight()))
                return false;
    // Walked from him to it, the floor unbroken: a gap wider than a chink breaks it.
    std::sort(borne.begin(), borne.end());
    double reached = from;
    for (const auto& [left, right] : borne) {
        if (left > reached + CHINK) break;
        reached = std::max(reached, right);
    }
    return reached + CHINK >= to;
}

}  // namespace scripts
