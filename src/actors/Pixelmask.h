#pragma once
// A per-pixel mask over a bitmap. This platform has no per-pixel hit test: it never collides.

#include <memory>

#include "actors/Hitbox.h"

namespace platform {
class BitmapData;
}

namespace zentrel {

class Pixelmask : public Hitbox {
public:
    // Throws ScriptError "Invalid Pixelmask source image." without a bitmap.
    explicit Pixelmask(std::shared_ptr<platform::BitmapData> source, int x = 0, int y = 0);

    int threshold = 1;

    bool collideMask(Mask& other) override { return false; }
    bool collideHitbox(Hitbox& other) override { return false; }
    virtual bool collidePixelmask(Pixelmask& other) { return false; }

    const std::shared_ptr<platform::BitmapData>& get_data() const { return _data; }
    // The box takes the bitmap's size; a null bitmap is logged and leaves the mask as it was.
    std::shared_ptr<platform::BitmapData> set_data(std::shared_ptr<platform::BitmapData> bitmap);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

protected:
    bool testPixelmask(Pixelmask& other) override { return collidePixelmask(other); }

private:
    std::shared_ptr<platform::BitmapData> _data;
};

}  // namespace zentrel
