/*
 * Combines several masks into one that meets another mask as soon as one member does. add() gives
 * each member the list's parent and merges its solidity, box and collision groups into the list.
 * Tests walk the members in order and stop at the first hit, whose details are copied out for the
 * caller. _count has to stay in step with _masks, because add() takes it as the next slot and
 * update() as the limit of its walk.
 */
#include "actors/Masklist.h"

#include <algorithm>

#include "actors/Actor.h"
#include "io/GameModel.h"
#include "platform/Log.h"

namespace zentrel {

Masklist::Masklist(const std::vector<std::shared_ptr<Mask>>& masks, Actor* owner)
    : Hitbox(Kind::Masklist, 1, 1, 0, 0, true, 0) {
    // Cleared before the members go in because add() ORs in each member's solid: the new list is a
    // sensor only if all its members are. The parent is also set first, since add() copies it to
    // each member.
    solid = false;
    parent = owner;
    for (const std::shared_ptr<Mask>& mask : masks) add(mask);
}

// The result is written into the member, so a later change of the parent's group no longer reaches
// it. Without a parent the marker stays as the group.
int Masklist::resolvedGroup(Mask& member) {
    if (member.groupID == GameModel::INHERIT_ID && member.parent) member.groupID = member.parent->groupID;
    return member.groupID;
}

// Groups outside the matrix never meet: the matrix is read only inside its rows and columns.
bool Masklist::collide(Mask& mask) {
    const auto& matrix = GameModel::collisionMap;
    for (size_t i = 0; i < _masks.size(); ++i) {
        // The shared copy keeps the member alive even if the list is changed while its test runs.
        std::shared_ptr<Mask> member = _masks[i];
        if (!member) continue;
        const int group = resolvedGroup(*member);
        // The member's group picks the row and the other mask's group the column: groups 1 and 2
        // need matrix[1][2] to be set. With three rows, a member of group 3 is skipped before any
        // read.
        if (mask._class != Kind::Masklist && mask.groupID != GameModel::REGION_ID) {
            if (group < 0 || static_cast<size_t>(group) >= matrix.size()) continue;
            const auto& row = matrix[static_cast<size_t>(group)];
            if (mask.groupID < 0 || static_cast<size_t>(mask.groupID) >= row.size() ||
                !row[static_cast<size_t>(mask.groupID)])
                continue;
        }
        if (member->collide(mask)) {
            lastBounds = member->lastBounds;
            lastCheckedMask = member.get();
            lastColID = mask.groupID;
            return true;
        }
    }
    return false;
}

// Tries every pair until one hits, resolving groups but not asking the matrix. The hit is stored
// in other as seen from its side: b as the mask that hit, a's group as the one it met.
bool Masklist::collideMasklist(Masklist& other) {
    for (size_t i = 0; i < _masks.size(); ++i) {
        std::shared_ptr<Mask> a = _masks[i];
        if (!a) continue;
        resolvedGroup(*a);
        for (size_t j = 0; j < other._masks.size(); ++j) {
            std::shared_ptr<Mask> b = other._masks[j];
            if (!b) continue;
            resolvedGroup(*b);
            if (a->collide(*b)) {
                other.lastBounds = b->lastBounds;
                other.lastCheckedMask = b.get();
                other.lastColID = a->groupID;
                return true;
            }
        }
    }
    return false;
}

void Masklist::assignTo(Actor* newParent) {
    // Members only get the new parent pointer; a group already resolved from the former parent
    // stays as it was.
    for (const auto& member : _masks)
        if (member) member->parent = newParent;
    Mask::assignTo(newParent);
}

std::shared_ptr<Mask> Masklist::add(std::shared_ptr<Mask> mask) {
    if (!mask) return mask;
    if (!dynamic_cast<Hitbox*>(mask.get()))
        platform::trace("A Masklist member that is no box is left out of the list's box");
    // Duplicates are not checked for: a mask added twice takes two slots and counts twice.
    if (static_cast<size_t>(_count) < _masks.size())
        _masks[static_cast<size_t>(_count)] = mask;
    else
        _masks.push_back(mask);
    ++_count;
    mask->list = this;
    mask->parent = parent;
    solid = solid || mask->solid;
    update();
    // Must come before the lookup below, which is keyed by the real group. The groups found are
    // merged into collideTypes without repeats.
    if (mask->groupID == GameModel::INHERIT_ID && parent) mask->groupID = parent->groupID;
    if (GameModel* model = GameModel::instance())
        if (const std::vector<int>* groups = model->groupsCollidesWith.find(mask->groupID))
            for (int g : *groups)
                if (std::find(collideTypes.begin(), collideTypes.end(), g) == collideTypes.end())
                    collideTypes.push_back(g);
    return mask;
}

std::shared_ptr<Mask> Masklist::remove(const std::shared_ptr<Mask>& mask) {
    if (std::find(_masks.begin(), _masks.end(), mask) == _masks.end()) return mask;
    _temp.clear();
    for (const auto& member : _masks) {
        if (member == mask) {
            member->list = nullptr;
            member->parent = nullptr;
            --_count;
            update();
        } else {
            _temp.push_back(member);
        }
    }
    // _temp now holds the former vector, so a removed mask stays alive until _temp is next
    // cleared.
    std::swap(_masks, _temp);
    return mask;
}

void Masklist::removeAt(int index) {
    _temp.clear();
    const int n = static_cast<int>(_masks.size());
    // With members a, b, c, index 4 gives k = 1: b goes and the backward walk leaves c, a. Index
    // -1 gives k = -1, which matches no slot, so nothing is removed but the order still flips.
    const int k = n > 0 ? index % n : -1;  // the remainder takes the sign of index
    for (int i = n - 1; i >= 0; --i) {
        const auto& member = _masks[static_cast<size_t>(i)];
        if (i == k) {
            if (member) member->list = nullptr;
            --_count;
            update();
        } else {
            _temp.push_back(member);
        }
    }
    std::swap(_masks, _temp);
}

void Masklist::removeAll() {
    for (const auto& member : _masks)
        if (member) member->list = nullptr;
    _count = 0;
    _masks.clear();
    _temp.clear();
    update();
}

std::shared_ptr<Mask> Masklist::getMask(int index) const {
    const int n = static_cast<int>(_masks.size());
    if (n == 0) return nullptr;
    // With five members, index 7 gives slot 2, -5 gives slot 0 and -1 gives null.
    const int k = index % n;
    return k < 0 ? nullptr : _masks[static_cast<size_t>(k)];
}

void Masklist::update() {
    int left = 100000, top = 100000, right = 0, bottom = 0;
    // Members that are no Hitbox are passed over. Boxes (5, 5, 10, 10) and (20, 0, 10, 8) give
    // left 5, top 0, right 30, bottom 15, so the list's box is (5, 0, 25, 15).
    for (int i = std::min(_count, static_cast<int>(_masks.size())) - 1; i >= 0; --i) {
        const auto* h = dynamic_cast<const Hitbox*>(_masks[static_cast<size_t>(i)].get());
        if (!h) continue;
        left = std::min(left, h->_x);
        top = std::min(top, h->_y);
        right = std::max(right, h->_x + h->_width);
        bottom = std::max(bottom, h->_y + h->_height);
    }
    _x = left;
    _y = top;
    _width = right - left;
    _height = bottom - top;
    Hitbox::update();
}

const platform::MemberTable& Masklist::members() {
    using namespace platform;
    static const MemberTable table(Hitbox::members(), {
                                                          field<&Masklist::_count>("_count"),
                                                          property<&Masklist::get_count>("count"),
                                                          operation<&Masklist::add>("add"),
                                                          operation<&Masklist::removeAt>("removeAt"),
                                                          operation<&Masklist::removeAll>("removeAll"),
                                                          operation<&Masklist::getMask>("getMask"),
                                                      });
    return table;
}

}  // namespace zentrel
