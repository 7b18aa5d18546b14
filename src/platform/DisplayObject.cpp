/*
 * Gives display objects their named members, their matrices and their place in the enter-frame
 * registry, and draws the content of sprites, shapes and bitmaps. Matrices are computed from the
 * current fields at each call, so nothing has to be refreshed after a move. Parent pointers lead
 * upwards to the stage and through the ancestors' transforms.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/EnterFrameRegistry.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"
#include "platform/SoundTransformObject.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Transform.h"

namespace platform {

DisplayObject::~DisplayObject() {
    // The registry is given plain pointers, so one left behind would dangle.
    EnterFrameRegistry::remove(this);
}

Stage* DisplayObject::stage() const {
    // Climbs the parents until an override answers; a detached root gives null.
    return parentNode ? parentNode->stage() : nullptr;
}

std::shared_ptr<Transform> DisplayObject::transform() {
    return std::make_shared<Transform>(*this);
}

const MemberTable& DisplayObject::members() {
    static const MemberTable table(
        MemberObject::members(),
        {
            field<&DisplayObject::x>("x"),
            field<&DisplayObject::y>("y"),
            field<&DisplayObject::scaleX>("scaleX"),
            field<&DisplayObject::scaleY>("scaleY"),
            field<&DisplayObject::rotation>("rotation"),
            field<&DisplayObject::alpha>("alpha"),
            field<&DisplayObject::visible>("visible"),
            Member{"transform",
                   [](const MemberObject& o) {
                       // The getter receives a const object, but a Transform is bound to one it
                       // can change.
                       auto& self = const_cast<DisplayObject&>(static_cast<const DisplayObject&>(o));
                       return Value(std::static_pointer_cast<Object>(self.transform()));
                   }},
            Member{"filters",
                   [](const MemberObject& o) {
                       return Value::list(static_cast<const DisplayObject&>(o).filters);
                   },
                   [](MemberObject& o, const Value& v) {
                       // A value that holds no list clears the filters.
                       auto list = v.listRef();
                       static_cast<DisplayObject&>(o).filters = list ? *list : ValueList{};
                   }},
        });
    return table;
}

const MemberTable& Sprite::members() {
    static const MemberTable table(
        DisplayObject::members(),
        {
            Member{"soundTransform",
                   [](const MemberObject& o) {
                       return Value(std::static_pointer_cast<Object>(std::make_shared<SoundTransformObject>(
                           static_cast<const Sprite&>(o).soundTransform)));
                   },
                   [](MemberObject& o, const Value& v) {
                       // Any other value, null included, fails the cast and leaves the sound
                       // transform as it was.
                       if (auto* t = dynamic_cast<SoundTransformObject*>(v.objectRef().get()))
                           static_cast<Sprite&>(o).soundTransform = t->value;
                   }},
        });
    return table;
}

Matrix DisplayObject::localMatrix() const {
    // Most objects are not turned; this is on every render's path for every object.
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
    double r = rotation * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scale comes before rotation. At 90 degrees with scaleX 2, the point (1, 0) lands at (x, y +
    // 2), which is clockwise because y grows downwards.
    return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parentNode; p; p = p->parentNode) {
        // A parent's scroll offset applies in its own coordinates, so it must come before its
        // matrix: a child at x 30 under scrollRect.x 10 and scale 2 lands at 40 from the parent's
        // origin. This object's own scrollRect is not applied.
        if (p->scrollRect) m.concat(Matrix{1, 0, 0, 1, -p->scrollRect->x, -p->scrollRect->y});
        m.concat(p->localMatrix());
    }
    return m;
}

void DisplayObject::listenersChanged(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    // Registered exactly while it has an enter-frame listener, so this must run after the listener
    // list has changed.
    if (hasEventListener(type))
        EnterFrameRegistry::add(this);
    else
        EnterFrameRegistry::remove(this);
}

void Sprite::renderContent(Renderer& renderer, const RenderState& state) {
    graphics.render(renderer, state);
}

void Shape::renderContent(Renderer& renderer, const RenderState& state) {
    graphics.render(renderer, state);
}

void Bitmap::renderContent(Renderer& renderer, const RenderState& state) {
    // A disposed image is 0 × 0 and is skipped like a missing one.
    if (!bitmapData || bitmapData->width() <= 0 || bitmapData->height() <= 0) return;
    const auto v = imageQuad(bitmapData->width(), bitmapData->height());
    renderer.drawTriangles(bitmapData.get(), smoothing, false, state.blend, v, state.matrix, state.color);
}

std::string_view toString(BlendMode mode) {
    // Indexed by the enum's value, so the names must stay in the order of BlendMode's declaration.
    // A value past the end reads as NORMAL.
    static constexpr std::string_view names[] = {"ADD",       "ALPHA",   "DARKEN", "DIFFERENCE", "ERASE",
                                                 "HARDLIGHT", "INVERT",  "LAYER",  "LIGHTEN",    "MULTIPLY",
                                                 "NORMAL",    "OVERLAY", "SCREEN", "SUBTRACT"};
    auto i = static_cast<size_t>(mode);
    return i < std::size(names) ? names[i] : "NORMAL";
}

}  // namespace platform
