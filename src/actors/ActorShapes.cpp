// The geometry of an actor's collision shapes: the default box, the equality test that decides
// whether an animation switch rebuilds the body, and scaling.

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"

namespace zentrel {

PolygonDef Actor::createBox(double width, double height) {
    const double hw = width / 2 / 10, hh = height / 2 / 10;
    return PolygonDef{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}};
}

void Actor::scaleShape(ShapeDef& shape, Vec2 centre, double factor) {
    if (auto* circle = std::get_if<CircleDef>(&shape)) {
        circle->radius *= factor;
    } else if (auto* polygon = std::get_if<PolygonDef>(&shape)) {
        for (Vec2& v : polygon->vertices)
            v = {centre.x + (v.x - centre.x) * factor, centre.y + (v.y - centre.y) * factor};
    }
}

bool Actor::shapesDiffer(const std::string& from, const std::string& to) const {
    const auto* oldShapes = shapeMap.find(from);
    const auto* newShapes = shapeMap.find(to);
    if (!oldShapes || !newShapes) return true;
    if (oldShapes->size() != newShapes->size() || oldShapes->size() != 1) return true;
    const FixtureDef& a = oldShapes->front();
    const FixtureDef& b = newShapes->front();
    if (a.isSensor != b.isSensor || a.groupID != b.groupID) return true;
    if (a.shape.index() != b.shape.index()) return true;
    if (auto* pa = std::get_if<PolygonDef>(&a.shape)) {
        const auto& va = pa->vertices;
        const auto& vb = std::get<PolygonDef>(b.shape).vertices;
        if (va.size() != vb.size()) return true;
        for (size_t i = 0; i < va.size(); ++i)
            if (va[i].x != vb[i].x || va[i].y != vb[i].y) return true;
        return false;
    }
    if (auto* ca = std::get_if<CircleDef>(&a.shape)) {
        const auto& cb = std::get<CircleDef>(b.shape);
        return ca->radius != cb.radius || ca->p.x != cb.p.x || ca->p.y != cb.p.y;
    }
    return false;
}

namespace {

// The shape of a fixture scaled from bodyScale to (scaleX, scaleY) about the body's centre of
// mass. A flip in one axis reverses the vertex list so the winding stays.
ShapeDef scaledShape(const ShapeDef& shape, Vec2 centre, platform::Point from, double scaleX, double scaleY) {
    if (auto* circle = std::get_if<CircleDef>(&shape)) {
        const double fx = scaleX / from.x, fy = scaleY / from.y;
        CircleDef out = *circle;
        out.p = {centre.x + (circle->p.x - centre.x) * fx, centre.y + (circle->p.y - centre.y) * fy};
        out.radius = circle->radius * std::abs(fx);
        return out;
    }
    if (auto* polygon = std::get_if<PolygonDef>(&shape)) {
        const bool flipX = (from.x > 0 && scaleX < 0) || (from.x < 0 && scaleX > 0);
        const bool flipY = (from.y > 0 && scaleY < 0) || (from.y < 0 && scaleY > 0);
        PolygonDef out;
        out.vertices.reserve(polygon->vertices.size());
        for (Vec2 v : polygon->vertices) {
            v.x = (v.x - centre.x) / std::abs(from.x) * std::abs(scaleX);
            v.y = (v.y - centre.y) / std::abs(from.y) * std::abs(scaleY);
            if (flipX) v.x = -v.x;
            if (flipY) v.y = -v.y;
            out.vertices.push_back({centre.x + v.x, centre.y + v.y});
        }
        if (flipX != flipY) std::reverse(out.vertices.begin(), out.vertices.end());
        return out;
    }
    return shape;
}

}  // namespace

void Actor::scaleBody(double scaleX, double scaleY) {
    if (!body) return;
    // The factors divide by the old scale: a zero or non-finite scale leaves the body alone.
    for (double v : {scaleX, scaleY, bodyScale.x, bodyScale.y})
        if (v == 0 || !std::isfinite(v)) return;
    const int n = body.getFixtureCount();
    for (int i = 0; i < n; ++i) {
        const Vec2 centre = body.getLocalCenter();
        body.setFixtureShape(i, scaledShape(body.getFixtureShape(i), centre, bodyScale, scaleX, scaleY));
    }
    bodyScale = {scaleX, scaleY};
}

}  // namespace zentrel
