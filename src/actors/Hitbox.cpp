/*
 * Gives a mask its own box, placed relative to its actor, and tests that box against other
 * hitboxes and against the whole box of a plain-masked actor. box turns the stored offset into
 * scene pixels at the moment of a test, so a moving actor needs no update call here. Changes of
 * offset or size go through setField, which tells the list holding the mask, so that the list's
 * combined box does not go stale.
 */
#include "actors/Hitbox.h"

#include "actors/Actor.h"
#include "actors/Masklist.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

int nonNegative(int value, const char* what) {
    if (value >= 0) return value;
    platform::trace(std::string("Hitbox of negative ") + what + " " + std::to_string(value) + ": taken as 0");
    return 0;
}

}  // namespace

Hitbox::Hitbox(Kind kind, int width, int height, int x, int y, bool isSolid, int group) : Mask(kind) {
    _width = nonNegative(width, "width");
    _height = nonNegative(height, "height");
    lastBounds.width = _width;
    lastBounds.height = _height;
    _x = x;
    _y = y;
    solid = isSolid;
    groupID = group;
    offer(Kind::Hitbox, Test::Hitbox);
}

platform::Rectangle Hitbox::box() const {
    // Without a parent the corner counts as (0, 0), so the box lies at its bare offset.
    const double left = parent ? parent->colX : 0, top = parent ? parent->colY : 0;
    return {left + _x, top + _y, static_cast<double>(_width), static_cast<double>(_height)};
}

bool Hitbox::collideHitbox(Hitbox& other) {
    // The order of the arguments matters: hitWith stores the first box in lastBounds.
    return hitWith(box(), other.box());
}

// Records this box: it is the obstacle a plain-masked actor snaps against.
bool Hitbox::collideMask(Mask& other) {
    return hitWith(box(), other.parentBox());
}

void Hitbox::update() {
    if (parent && list) list->update();
}

// The copy takes size, offset, solidity and group; parent and list are not passed on, so it has to
// be attached separately.
std::shared_ptr<Hitbox> Hitbox::clone() const {
    return std::make_shared<Hitbox>(_width, _height, _x, _y, solid, groupID);
}

int Hitbox::setField(int& field, int value) {
    // An unchanged value returns early, which spares the list a needless update.
    if (value == field) return value;
    field = value;
    // The list comes first because its box depends on its members. A mask outside a list calls the
    // virtual update, so a subclass can react.
    if (list)
        list->update();
    else if (parent)
        update();
    return field;
}

int Hitbox::set_x(int value) {
    return setField(_x, value);
}
int Hitbox::set_y(int value) {
    return setField(_y, value);
}
int Hitbox::set_width(int value) {
    return setField(_width, nonNegative(value, "width"));
}
int Hitbox::set_height(int value) {
    return setField(_height, nonNegative(value, "height"));
}

const platform::MemberTable& Hitbox::members() {
    using namespace platform;
    // The underscored names bind the members directly; the plain names go through the setters,
    // which refuse negative sizes and update the list.
    static const MemberTable table(Mask::members(),
                                   {
                                       field<&Hitbox::_width>("_width"),
                                       field<&Hitbox::_height>("_height"),
                                       field<&Hitbox::_x>("_x"),
                                       field<&Hitbox::_y>("_y"),
                                       property<&Hitbox::get_x, &Hitbox::set_x>("x"),
                                       property<&Hitbox::get_y, &Hitbox::set_y>("y"),
                                       property<&Hitbox::get_width, &Hitbox::set_width>("width"),
                                       property<&Hitbox::get_height, &Hitbox::set_height>("height"),
                                       operation<&Hitbox::clone>("clone"),
                                       operation<&Hitbox::collideHitbox>("collideHitbox"),
                                   });
    return table;
}

}  // namespace zentrel
