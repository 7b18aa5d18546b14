/*
 * Decides which collision test fits a pair of masks and holds the box test that the simple kinds
 * share. Each mask offers tests by the other mask's kind; collide asks this mask first, then the
 * other, and run casts to the concrete type and calls the test. A hit goes through hitWith, which
 * records the box and the mask for whoever resolves the contact. Masks can also be created by
 * class name from script values, and the pooled CollisionInfo records that projectMask fills are
 * managed here too.
 */
#include "actors/Mask.h"

#include "actors/Actor.h"
#include "actors/CollisionInfo.h"
#include "actors/Grid.h"
#include "actors/Hitbox.h"
#include "actors/Masklist.h"
#include "actors/Pixelmask.h"
#include "core/ScriptError.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

bool given(const platform::ValueList& args, size_t i) {
    // An explicit null counts as left out, so a script can skip an argument and still give a later
    // one.
    return i < args.size() && !args[i].isNull();
}

int intArg(const platform::ValueList& args, size_t i, int fallback) {
    return given(args, i) ? args[i].asInt() : fallback;
}

}  // namespace

// createByName compares against these exact strings, so changing one changes the name by which
// that kind can be created.
std::string_view Mask::fullName(Kind kind) {
    switch (kind) {
        case Kind::Mask:
            return "com.zentrel.models.collision.Mask";
        case Kind::Hitbox:
            return "com.zentrel.models.collision.Hitbox";
        case Kind::Masklist:
            return "com.zentrel.models.collision.Masklist";
        case Kind::Pixelmask:
            return "com.zentrel.models.collision.Pixelmask";
        case Kind::Grid:
            return "com.zentrel.models.collision.Grid";
    }
    return "";
}

// These two offers hold for each kind, since all constructors pass through here; subclasses add
// theirs afterwards.
Mask::Mask(Kind kind) : _class(kind) {
    offer(Kind::Mask, Test::Mask);
    offer(Kind::Masklist, Test::Masklist);
}

std::shared_ptr<Mask> Mask::createByName(std::string_view name, const platform::ValueList& args) {
    if (name == fullName(Kind::Mask)) return std::make_shared<Mask>();
    if (name == fullName(Kind::Hitbox))
        return std::make_shared<Hitbox>(intArg(args, 0, 1), intArg(args, 1, 1), intArg(args, 2, 0),
                                        intArg(args, 3, 0), given(args, 4) ? args[4].asBool() : true,
                                        intArg(args, 5, 0));
    if (name == fullName(Kind::Masklist)) {
        std::vector<std::shared_ptr<Mask>> masks;
        // Elements that are not masks are skipped, because the cast gives null for them. An owner
        // that is not an Actor likewise becomes null.
        if (given(args, 0) && args[0].isList())
            for (const platform::Value& v : *args[0].listRef())
                if (auto mask = std::dynamic_pointer_cast<Mask>(v.objectRef()))
                    masks.push_back(std::move(mask));
        Actor* owner = given(args, 1) ? dynamic_cast<Actor*>(args[1].objectRef().get()) : nullptr;
        return std::make_shared<Masklist>(masks, owner);
    }
    if (name == fullName(Kind::Pixelmask)) {
        // Bitmaps do not travel as values: no value is a source image.
        platform::trace("Invalid Pixelmask source image.");
        return nullptr;
    }
    if (name == fullName(Kind::Grid)) {
        // Sizes left out fall back to 0, which the Grid constructor refuses by throwing. The catch
        // turns that into a logged message and null, so a caller has to expect null.
        try {
            return std::make_shared<Grid>(intArg(args, 0, 0), intArg(args, 1, 0), intArg(args, 2, 0),
                                          intArg(args, 3, 0), intArg(args, 4, 0), intArg(args, 5, 0));
        } catch (const ScriptError& e) {
            platform::trace(e.what());
            return nullptr;
        }
    }
    platform::trace("No mask kind is named \"" + std::string(name) + "\"");
    return nullptr;
}

bool Mask::collide(Mask& other) {
    // Only this mask's parent is checked; the other mask may be unattached.
    if (!parent) throw ScriptError("Mask must be attached to a parent Entity");
    // A plain mask against a grid shows the second step: Mask has no offer for Kind::Grid, so the
    // grid's offer for Kind::Mask is used and Grid::collideMask runs with the roles swapped. The
    // hit is then recorded by the mask that ran the test, not necessarily the one asked. If
    // neither offers a test, the pair does not collide.
    if (Test test = offered(other._class); test != Test::None) return run(test, other);
    if (Test test = other.offered(_class); test != Test::None) return other.run(test, *this);
    return false;
}

// A test is offered under the other mask's own kind, so the casts below meet that kind.
bool Mask::run(Test test, Mask& other) {
    switch (test) {
        case Test::Mask:
            return collideMask(other);
        case Test::Masklist:
            return collideMasklist(static_cast<Masklist&>(other));
        case Test::Hitbox:
            return testHitbox(static_cast<Hitbox&>(other));
        case Test::Pixelmask:
            return testPixelmask(static_cast<Pixelmask&>(other));
        case Test::None:
            break;
    }
    return false;
}

bool Mask::overlap(double pl, double pt, double pw, double ph, double ql, double qt, double qw, double qh) {
    // The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 10 and
    // one starting at 10 fail at 10 > 10.
    return pl + pw > ql && pt + ph > qt && ql + qw > pl && qt + qh > pt;
}

platform::Rectangle Mask::parentBox() const {
    if (!parent) return {};
    return {parent->colX, parent->colY, parent->cacheWidth, parent->cacheHeight};
}

// p must be this mask's own box, since it is what lastBounds keeps. On a miss both fields hold the
// values of an earlier hit, so read them only after true.
bool Mask::hitWith(const platform::Rectangle& p, const platform::Rectangle& q) {
    if (!overlap(p.x, p.y, p.width, p.height, q.x, q.y, q.width, q.height)) return false;
    lastBounds = p;
    lastCheckedMask = this;
    return true;
}

bool Mask::collideMask(Mask& other) {
    return hitWith(parentBox(), other.parentBox());
}

bool Mask::collideMasklist(Masklist& other) {
    // The list is asked instead, because it knows its members; this mask records nothing itself.
    return other.collide(*this);
}

void Mask::assignTo(Actor* newParent) {
    // The parent is set before update runs, because update may read it. Null detaches the mask
    // without an update.
    parent = newParent;
    if (parent) update();
}

// Projects the actor's four corners, measured from its origin, onto the axis and keeps the
// smallest and largest value. A 10 × 20 box with origin (5, 10) on axis (1, 0) gives -5, 5, -5, 5,
// so min -5 and max 5. An axis that is not of unit length scales the interval. Without a parent
// both ends are 0.
void Mask::projectMask(const platform::Point& axis, CollisionInfo& info) const {
    double ox = 0, oy = 0, w = 0, h = 0;
    if (parent) {
        ox = parent->originX;
        oy = parent->originY;
        w = parent->cacheWidth;
        h = parent->cacheHeight;
    }
    const double corners[4] = {-ox * axis.x - oy * axis.y, (w - ox) * axis.x - oy * axis.y,
                               -ox * axis.x + (h - oy) * axis.y, (w - ox) * axis.x + (h - oy) * axis.y};
    // The start values lie beyond any expected projection, so the first corner replaces both;
    // corners outside ±9999999999 would break that.
    double lo = 9999999999.0, hi = -9999999999.0;
    for (double v : corners) {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    info.min = lo;
    info.max = hi;
}

const platform::MemberTable& Mask::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(),
                                   {
                                       field<&Mask::parent>("parent"),
                                       field<&Mask::groupID>("groupID"),
                                       field<&Mask::lastCheckedMask>("lastCheckedMask"),
                                       field<&Mask::lastColID>("lastColID"),
                                       field<&Mask::solid>("solid"),
                                       operation<&Mask::collide>("collide"),
                                       operation<&Mask::collideMask>("collideMask"),
                                       operation<&Mask::assignTo>("assignTo"),
                                       operation<&Mask::update>("update"),
                                   });
    return table;
}

// ---- CollisionInfo ------------------------------------------------------------------------------

void CollisionInfo::reset() {
    max = min = 0;
    maskA = maskB = nullptr;
    solidCollision = true;
}

std::unique_ptr<CollisionInfo> CollisionInfo::getCollisionInfo() {
    if (infoArray.empty()) return std::make_unique<CollisionInfo>();
    // Moving the record out first leaves an empty pointer in the pool, so pop_back destroys
    // nothing. The caller now owns the record and should reset it if old values matter.
    std::unique_ptr<CollisionInfo> info = std::move(infoArray.back());
    infoArray.pop_back();
    return info;
}

void CollisionInfo::recycle(std::unique_ptr<CollisionInfo> info) {
    // Takes ownership; a null pointer is dropped, so getCollisionInfo does not hand one out from
    // here.
    if (info) infoArray.push_back(std::move(info));
}

const platform::MemberTable& CollisionInfo::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(),
                                   {
                                       field<&CollisionInfo::max>("max"),
                                       field<&CollisionInfo::min>("min"),
                                       field<&CollisionInfo::maskA>("maskA"),
                                       field<&CollisionInfo::maskB>("maskB"),
                                       field<&CollisionInfo::solidCollision>("solidCollision"),
                                       operation<&CollisionInfo::reset>("reset"),
                                   });
    return table;
}

}  // namespace zentrel
