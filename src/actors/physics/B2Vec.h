#pragma once
// Vectors between the engine, in doubles, and Box2D, which keeps floats.

#include <box2d/box2d.h>

#include "models/Shapes.h"

namespace zentrel {

inline b2Vec2 toB2(Vec2 v) {
    return b2Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace zentrel
