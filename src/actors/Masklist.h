#pragma once
// Several masks acting as one: the shape set of one animation. Its own box (_x, _y, _width,
// _height) is the bounding box of its box members. A member is tested against another mask only
// when the game's collision matrix lets the member's group meet the other mask's group (not
// checked against another list or a region's mask).

#include <memory>
#include <vector>

#include "actors/Hitbox.h"

namespace zentrel {

class Masklist : public Hitbox {
public:
    // Adds each mask in order; the list holds them from then on.
    Masklist(const std::vector<std::shared_ptr<Mask>>& masks, Actor* parent);

    std::vector<std::shared_ptr<Mask>> _masks;
    std::vector<std::shared_ptr<Mask>> _temp;  // spare list swapped in by removals
    int _count = 0;

    // The first member that meets mask decides; no parent check.
    bool collide(Mask& mask) override;
    bool collideMasklist(Masklist& other) override;
    void assignTo(Actor* newParent) override;
    void update() override;

    std::shared_ptr<Mask> add(std::shared_ptr<Mask> mask);
    // Removes every occurrence (by identity); a mask that is no member changes nothing.
    std::shared_ptr<Mask> remove(const std::shared_ptr<Mask>& mask);
    // Removes the member at index modulo the count; the kept members end up in reverse order.
    void removeAt(int index = 0);
    void removeAll();
    // The member at index modulo the count; null for an empty list or a negative position.
    std::shared_ptr<Mask> getMask(int index = 0) const;
    int get_count() const { return _count; }

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    // The member's group, resolving INHERIT_ID to its parent's in place.
    static int resolvedGroup(Mask& member);
};

}  // namespace zentrel
