/*
 * Gives an actor an area made of physics shapes and keeps its size in pixels in line with the
 * body's box in physics units. The shapes are turned into fixtures and a common extent, which goes
 * through setSize to the region, the cached size and the body. A later resize replaces the
 * fixtures and then moves the actor by half the change in size. Positions are set through the
 * centre.
 */
#include "actors/AreaActor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Engine.h"

namespace zentrel {

AreaActor::AreaActor(const ActorArgs& args) : Actor(args) {}

void AreaActor::buildFromShapes(const std::vector<ShapeDef>& shapes, const FixtureDef& material) {
    copy = shapes.empty() ? ShapeDef{} : shapes.front();
    if (const auto* circle = std::get_if<CircleDef>(&copy)) {
        isCircle = true;
        const double diameter = Engine::toPixelUnits(circle->radius * 2);
        setSize(diameter, diameter, true);
        return;
    }
    if (!std::holds_alternative<PolygonDef>(copy)) return;
    isCircle = false;
    const std::string what = label() + ": a shape";
    std::optional<AABB> extent;
    for (const ShapeDef& shape : shapes) {
        FixtureDef fd = material;
        fd.shape = shape;
        if (body) body.createFixture(fd, this, {}, what);
        const std::optional<AABB> box = PhysicsBody::shapeBounds(shape, what);
        // A shape without bounds adds nothing to the extent. The first one with bounds starts it
        // and later ones widen it: boxes from 0 to 2 and from 5 to 6 give 0 to 6, gap included.
        if (!box) continue;
        if (!extent) {
            extent = box;
            continue;
        }
        extent->lower = {std::min(extent->lower.x, box->lower.x), std::min(extent->lower.y, box->lower.y)};
        extent->upper = {std::max(extent->upper.x, box->upper.x), std::max(extent->upper.y, box->upper.y)};
    }
    if (!extent) return;
    const double w = std::floor(Engine::toPixelUnits(std::abs(extent->upper.x - extent->lower.x)) + 0.5);
    const double h = std::floor(Engine::toPixelUnits(std::abs(extent->lower.y - extent->upper.y)) + 0.5);
    setSize(w, h, true);
}

void AreaActor::setSize(double width, double height, bool original) {
    regionWidth = cacheWidth = width;
    regionHeight = cacheHeight = height;
    if (original) {
        originalWidth = width;
        originalHeight = height;
    }
    // The screen rectangle tests the body's box, not its centre.
    if (body) {
        const double w = Engine::toPhysicalUnits(width), h = Engine::toPhysicalUnits(height);
        // The origin lies half the size back, which centres the box on the body's position.
        body.setOrigin({-w * 0.5, -h * 0.5});
        body.setSize({w, h});
    }
}

void AreaActor::setRegionSize(double width, double height) {
    // Read before setSize overwrites them, as the shift at the end needs the difference. If no
    // fixture is replaced, the size stays and the difference is zero.
    const double oldWidth = regionWidth, oldHeight = regionHeight;
    const double w = Engine::toPhysicalUnits(width), h = Engine::toPhysicalUnits(height);
    FixtureDef fd = resizedFixture();
    if (isCircle)
        fd.shape = CircleDef{w * 0.5, {}};
    else
        fd.shape = createBox(width, height);
    if (body && body.getFixtureCount() > 0) {
        body.destroyFixtures();
        body.createFixture(fd, this, {}, label() + ": its new size");
        setSize(Engine::toPixelUnits(w), Engine::toPixelUnits(h), false);
    }
    setLocation(getX(true) + (regionWidth - oldWidth) * 0.5, getY(true) + (regionHeight - oldHeight) * 0.5);
}

void AreaActor::setLocation(double x, double y) {
    // Takes the top left corner and sets the centre: x 100 with a region 40 wide gives 120.
    setX(x + regionWidth * 0.5);
    setY(y + regionHeight * 0.5);
}

void AreaActor::follow(Actor* leader) {
    if (!leader) return;
    // Centre on centre, so no half size is added here as setLocation does.
    setX(leader->getXCenter());
    setY(leader->getYCenter());
}

std::string AreaActor::label() const {
    return className() + " " + std::to_string(ID) + " \"" + name + "\"";
}

}  // namespace zentrel
