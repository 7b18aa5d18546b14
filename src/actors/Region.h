#pragma once
// An invisible area of a scene that keeps the set of actors inside it and reports, once per
// step, the actors that came in and went out since the step before: every entry first, then
// every exit, each list last in first out. An actor that leaves and comes back within one step is
// not reported; one that comes in and leaves within one step is reported entering and leaving.
//
// With physics the region is a body of sensor fixtures and the world's contact listener tells it
// who touches it; x and y are in physics units, the region's size in whole pixels.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "actors/AreaActor.h"
#include "platform/Rectangle.h"

namespace zentrel {

class Region : public AreaActor {
public:
    // The ID a region has until its creator gives it one.
    static constexpr int UNSET_ID = -1;

    // Shapes are used with physics; simpleBounds (physics units, at 0, 0) gives the size in the
    // no-physics mode.
    static std::shared_ptr<Region> create(Engine* engine, double x, double y,
                                          const std::vector<ShapeDef>& shapes,
                                          std::optional<platform::Rectangle> simpleBounds = std::nullopt);
    Region(Engine* engine, double x, double y, const std::vector<ShapeDef>& shapes,
           std::optional<platform::Rectangle> simpleBounds);

    // The actors inside: ID to ID.
    std::map<int, int> containedActors;
    std::optional<platform::Rectangle> simpleBounds;
    // Each listener gets (the actor, the list).
    ListenerList<Actor*> whenActorEntersListeners;
    ListenerList<Actor*> whenActorExitsListeners;
    // Entered (left) since the last report, in order.
    std::vector<Actor*> justAdded;
    std::vector<Actor*> justRemoved;

    bool containsActor(const Actor* actor) const;
    std::map<int, int>& getContainedActors() { return containedActors; }
    // An entry or exit to report. Nothing for null, an actor without an ID (-1), an actor
    // already inside (addActor) or one that is not inside (removeActor).
    void addActor(Actor* actor);
    void removeActor(Actor* actor);

    // The report; both arguments are ignored. No listener, movement or tween of an actor runs.
    void innerUpdate(double elapsed, bool hudSkip) override;
    // The pointer over the box (also for circles and polygons): left and top edges inside, right
    // and bottom edges outside.
    bool isMouseOver() const override;

    void regionAddActor(BodyOwner& actor) override;
    void regionRemoveActor(BodyOwner& actor) override;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.Region"; }

protected:
    FixtureDef resizedFixture() const override;
};

}  // namespace zentrel
