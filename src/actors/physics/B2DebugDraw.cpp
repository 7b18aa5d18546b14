/*
 * Turns Box2D's drawing callbacks into vector drawing on a sprite. draw() clears the sprite's
 * graphics, registers the implementation with the world, runs one DebugDraw pass and unregisters
 * it; during that pass the library calls back into Impl, which multiplies world coordinates by
 * drawScale. The setters only store values that the next pass reads, so changing one does not
 * redraw anything. With no sprite set, the callbacks draw nothing.
 */
#include "actors/physics/B2DebugDraw.h"

#include <box2d/box2d.h>

#include <cmath>

#include "actors/physics/PhysicsWorld.h"
#include "platform/Sprite.h"

namespace zentrel {

namespace {

// Packs a colour as 0xRRGGBB and drops its alpha. Clamping comes before scaling, so a channel
// above 1 cannot spill into its neighbour's byte. For example (1, 0.5, 0): 0.5 * 255 is 127.5,
// which rounds to 128, giving 0xFF8000.
uint32_t rgb(const b2Color& c) {
    auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

// The library's drawing callbacks, turned into vector drawing in screen pixels.
struct B2DebugDraw::Impl : public b2Draw {
    platform::Sprite* sprite = nullptr;
    double lineThickness = 1;
    double drawScale = 1;
    double fillAlpha = 1;

    platform::Graphics* graphics() { return sprite ? &sprite->graphics : nullptr; }

    void outline(const b2Vec2* vertices, int32 count, const b2Color& color, bool filled) {
        platform::Graphics* g = graphics();
        // The count test also guards the reads of vertices[0] below.
        if (!g || count < 2) return;
        g->lineStyle(lineThickness, rgb(color), 1);
        if (filled) g->beginFill(rgb(color), fillAlpha);
        g->moveTo(vertices[0].x * drawScale, vertices[0].y * drawScale);
        for (int32 i = 1; i < count; ++i) g->lineTo(vertices[i].x * drawScale, vertices[i].y * drawScale);
        // The loop stops at the last vertex, so this segment closes the outline back to the first.
        g->lineTo(vertices[0].x * drawScale, vertices[0].y * drawScale);
        if (filled) g->endFill();
    }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        outline(vertices, count, color, false);
    }
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        outline(vertices, count, color, true);
    }
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override {
        circle(center, radius, color, false);
    }
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override {
        // The radius line makes the body's rotation visible on a round shape. Its end stays in
        // physics units here because DrawSegment applies drawScale itself.
        circle(center, radius, color, true);
        const b2Vec2 end = center + radius * axis;
        DrawSegment(center, end, color);
    }
    void circle(const b2Vec2& center, float radius, const b2Color& color, bool filled) {
        platform::Graphics* g = graphics();
        if (!g) return;
        g->lineStyle(lineThickness, rgb(color), 1);
        if (filled) g->beginFill(rgb(color), fillAlpha);
        g->drawCircle(center.x * drawScale, center.y * drawScale, radius * drawScale);
        if (filled) g->endFill();
    }
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override {
        platform::Graphics* g = graphics();
        if (!g) return;
        g->lineStyle(lineThickness, rgb(color), 1);
        g->moveTo(p1.x * drawScale, p1.y * drawScale);
        g->lineTo(p2.x * drawScale, p2.y * drawScale);
    }
    void DrawTransform(const b2Transform& xf) override {
        // Each axis is 0.4 physics units long, x in red and y in green; with a drawScale of 10
        // that is 4 pixels.
        DrawSegment(xf.p, xf.p + 0.4f * xf.q.GetXAxis(), b2Color(1, 0, 0));
        DrawSegment(xf.p, xf.p + 0.4f * xf.q.GetYAxis(), b2Color(0, 1, 0));
    }
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override {
        platform::Graphics* g = graphics();
        if (!g) return;
        g->lineStyle();
        g->beginFill(rgb(color), 1);
        // The size is already in pixels, so only the centre is scaled. With drawScale 10, point
        // (3, 2) and size 4 the square runs from (28, 18) to (32, 22).
        g->drawRect(p.x * drawScale - size * 0.5, p.y * drawScale - size * 0.5, size, size);
        g->endFill();
    }
};

B2DebugDraw::B2DebugDraw() : impl(std::make_unique<Impl>()) {}

B2DebugDraw::~B2DebugDraw() = default;

void B2DebugDraw::setSprite(platform::Sprite* sprite) {
    impl->sprite = sprite;
}

platform::Sprite* B2DebugDraw::getSprite() const {
    return impl->sprite;
}

void B2DebugDraw::setLineThickness(double thickness) {
    impl->lineThickness = thickness;
}

void B2DebugDraw::setDrawScale(double scale) {
    impl->drawScale = scale;
}

void B2DebugDraw::setFillAlpha(double alpha) {
    impl->fillAlpha = alpha;
}

void B2DebugDraw::setFlags(uint32_t flags) {
    // The library's drawer starts with no flags set, so a pass draws nothing until some are given.
    impl->SetFlags(flags);
}

uint32_t B2DebugDraw::getFlags() const {
    return impl->GetFlags();
}

void B2DebugDraw::draw(PhysicsWorld& world) {
    if (platform::Graphics* g = impl->graphics()) g->clear();
    world.raw()->SetDebugDraw(impl.get());
    world.raw()->DebugDraw();
    // The world must not keep the pointer after the pass, since this drawer may be destroyed
    // before the world is.
    world.raw()->SetDebugDraw(nullptr);
}

}  // namespace zentrel
