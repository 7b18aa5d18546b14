#pragma once
// A simple-collision mask: the collision shape of an actor without a physics body. The plain mask
// is the actor's whole box; its kinds (Hitbox, Masklist, Pixelmask, Grid) narrow it down. Two
// masks meet through the tests each kind offers for the other's kind: this mask's test for the
// other's kind if it has one, else the other's test for this kind, else they never meet.
// Positions are pixels, read from the owning actor's colX, colY, cacheWidth and cacheHeight.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Members.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace zentrel {

class Actor;
class CollisionInfo;
class Hitbox;
class Masklist;
class Pixelmask;

class Mask : public platform::MemberObject {
public:
    // The runtime kinds, which key the tests. Names: fullName.
    enum class Kind : uint8_t { Mask, Hitbox, Masklist, Pixelmask, Grid };
    static constexpr int KIND_COUNT = 5;
    static std::string_view fullName(Kind kind);

    Mask() : Mask(Kind::Mask) {}
    ~Mask() override = default;
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // A mask kind made by its full class name with its constructor's arguments; null (and a log
    // line) for another name, a zero-sized grid, or a Pixelmask (no value carries a bitmap).
    static std::shared_ptr<Mask> createByName(std::string_view className, const platform::ValueList& args);

    Actor* parent = nullptr;  // not owned
    // Collision group; GameModel::INHERIT_ID stands for the parent's group.
    int groupID = 0;
    Masklist* list = nullptr;  // the list holding this mask (which owns it), if any
    // What the last successful test recorded. Never cleared: read right after a test that hit.
    platform::Rectangle lastBounds;
    Mask* lastCheckedMask = nullptr;
    int lastColID = -1;
    bool solid = true;  // false: a sensor
    std::vector<int> collideTypes;
    const Kind _class;

    // Whether this mask overlaps other. Throws ScriptError when this mask has no parent.
    virtual bool collide(Mask& other);
    // This mask's parent box against other's parent box.
    virtual bool collideMask(Mask& other);
    virtual bool collideMasklist(Masklist& other);
    // Attaches the mask to an actor (null detaches it) and brings its box up to date.
    virtual void assignTo(Actor* newParent);
    virtual void update() {}
    // The parent's box relative to its origin projected onto axis: info's min and max.
    virtual void projectMask(const platform::Point& axis, CollisionInfo& info) const;

    // Strict overlap of two boxes (left, top, width, height): a shared edge is no overlap and a
    // comparison with NaN fails.
    static bool overlap(double pl, double pt, double pw, double ph, double ql, double qt, double qw,
                        double qh);
    // The parent's box; all zero without a parent.
    platform::Rectangle parentBox() const;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return std::string(fullName(_class)); }

protected:
    // The tests a kind offers, keyed by the other mask's kind.
    enum class Test : uint8_t { None, Mask, Masklist, Hitbox, Pixelmask };
    explicit Mask(Kind kind);
    void offer(Kind otherKind, Test test) { _check[static_cast<size_t>(otherKind)] = test; }
    Test offered(Kind otherKind) const { return _check[static_cast<size_t>(otherKind)]; }
    // The box test of p (this mask's box) against q; on an overlap this mask records p as the box
    // it hit with and itself as the mask that hit.
    bool hitWith(const platform::Rectangle& p, const platform::Rectangle& q);
    // Runs one of this mask's own tests against other, whose kind keys the test.
    bool run(Test test, Mask& other);
    virtual bool testHitbox(Hitbox& other) { return false; }
    virtual bool testPixelmask(Pixelmask& other) { return false; }

private:
    std::array<Test, KIND_COUNT> _check{};
};

}  // namespace zentrel
