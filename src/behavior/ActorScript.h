#pragma once
// The base of scripts attached to an actor type: it knows its actor and talks to the actor's
// own behaviours.

#include "behavior/Script.h"

namespace zentrel {

class ActorScript : public Script {
public:
    explicit ActorScript(Actor* actor) : actor(actor) {}
    std::string className() const override { return "ActorScript"; }

    // Disables the behaviour of this script's name on its own actor only.
    void disableThisBehavior() override;
    platform::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName,
                  const platform::Value& value);
    platform::Value shout(const std::string& message, const platform::ValueList& args);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    Actor* actor;  // not owned

private:
    Actor* recordingActor() const override { return actor; }
    Actor* getActor() const { return actor; }
    // A value that is not an actor is stored as null.
    void setActor(Actor* a) { actor = a; }
};

}  // namespace zentrel
