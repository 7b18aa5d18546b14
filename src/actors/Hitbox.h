#pragma once
// A box mask at a whole-pixel offset (x, y) from its actor's collision corner (colX, colY).

#include <memory>

#include "actors/Mask.h"

namespace zentrel {

class Hitbox : public Mask {
public:
    // A negative width or height is logged and taken as 0.
    explicit Hitbox(int width = 1, int height = 1, int x = 0, int y = 0, bool solid = true, int groupID = 0)
        : Hitbox(Kind::Hitbox, width, height, x, y, solid, groupID) {}

    int _width = 1;
    int _height = 1;
    int _x = 0;
    int _y = 0;

    bool collideMask(Mask& other) override;
    // The list's box is brought up to date when this box is a member of an attached list.
    void update() override;
    virtual std::shared_ptr<Hitbox> clone() const;
    virtual bool collideHitbox(Hitbox& other);

    int get_x() const { return _x; }
    int get_y() const { return _y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    // A new value updates the holding list, or this mask when it has a parent.
    int set_x(int value);
    int set_y(int value);
    int set_width(int value);
    int set_height(int value);

    // This box in scene pixels; all zero without a parent.
    platform::Rectangle box() const;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

protected:
    Hitbox(Kind kind, int width, int height, int x, int y, bool solid, int groupID);
    bool testHitbox(Hitbox& other) override { return collideHitbox(other); }

private:
    int setField(int& field, int value);
};

}  // namespace zentrel
