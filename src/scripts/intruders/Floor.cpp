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

bool Floor::roofed(const Box& him, double x) {
    return IntruderDeaths::groundAt(x, him.top - HEAD);
}

bool Floor::underRoof(const Box& him) {
    return roofed(him, (him.left + him.right) / 2);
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
    // Walked from him to it, rock he could not pass: a wall, a pillar or a step at his body's
    // height, or an arch whose underside is level with his head. Under a roof as low as he is
    // tall he walks on, and out from under it, but from open room he cannot walk in under one: its
    // face stops him. A place under such a roof's very end is beside him when he stands at its face.
    const int topRow = Script::getTilePosition(1, him.top + FOOT),
              lowRow = Script::getTilePosition(1, *floor - FOOT);
    bool open = !underRoof(him);
    const int nearColumn = Script::getTilePosition(0, onHisRight ? from : to - 0.5),
              farColumn = Script::getTilePosition(0, onHisRight ? to - 0.5 : from), way = onHisRight ? 1 : -1;
    const int placeFirst = Script::getTilePosition(0, place.left),
              placeLast = Script::getTilePosition(0, place.right - 0.5);
    for (int column = nearColumn; (farColumn - column) * way >= 0; column += way) {
        for (int row = topRow; row <= lowRow; ++row)
            if (IntruderDeaths::groundAt((column + 0.5) * cell, (row + 0.5) * Script::getTileHeight()))
                return false;
        if (column >= placeFirst && column <= placeLast) continue;
        if (!roofed(him, (column + 0.5) * cell))
            open = true;
        else if (open)
            return false;
    }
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
