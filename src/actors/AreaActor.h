#pragma once
// What regions and terrain regions share: an invisible actor whose size is the extent of the
// shapes it was made from. Its body sits at the centre of its box, while its location (setLocation,
// getX, getY) is the box's top-left corner; a resize keeps that corner.

#include <string>
#include <vector>

#include "actors/Actor.h"

namespace zentrel {

class AreaActor : public Actor {
public:
    explicit AreaActor(const ActorArgs& args);

    bool isCircle = false;
    ShapeDef copy;  // the first shape it was made from; none for an empty list
    // Pixels. cacheWidth and cacheHeight follow the current size.
    double regionWidth = 0, regionHeight = 0;
    double originalWidth = 0, originalHeight = 0;

    // A box of width × height pixels (a circle of diameter width) replaces every fixture; the
    // top-left corner stays. Without a body, or with a body that has no fixture, only the
    // location is applied again.
    void setRegionSize(double width, double height);
    void setRegionDiameter(double diameter) { setRegionSize(diameter, diameter); }
    // Back to the size it was made with, as a box (or circle) of that size.
    void resetSize() { setRegionSize(originalWidth, originalHeight); }
    // (x, y): the top-left corner, pixels.
    void setLocation(double x, double y) override;
    // The box's centre moves to the leader's centre; nothing for null.
    void follow(Actor* leader) override;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

protected:
    // From the first shape: a circle gives its diameter and no further fixture; a polygon gives
    // one fixture of `material` per shape (the first again too) and the extent of them all,
    // rounded to whole pixels. Anything else leaves the size at 0.
    void buildFromShapes(const std::vector<ShapeDef>& shapes, const FixtureDef& material);
    // Sets the current size (and the original one) and the body's box for the screen test.
    void setSize(double width, double height, bool original);
    // The material of the one fixture a resize makes.
    virtual FixtureDef resizedFixture() const = 0;
    // "<class> <ID> "<name>"" for log lines.
    std::string label() const;
};

}  // namespace zentrel
