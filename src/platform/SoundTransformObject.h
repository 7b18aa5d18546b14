#pragma once
// A sound transform as an object with named members ("volume", "pan"), as tweens and by-name
// access see the `soundTransform` of a sprite: a copy, read and assigned whole.

#include <string>

#include "platform/Members.h"
#include "platform/SoundTransform.h"

namespace platform {

class SoundTransformObject : public MemberObject {
public:
    explicit SoundTransformObject(const SoundTransform& value = {}) : value(value) {}

    SoundTransform value;

    static const MemberTable& members();
    const MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "SoundTransform"; }
};

}  // namespace platform
