/*
 * Passes a script's requests on to its own actor and publishes the same operations by name for
 * callers that have just a text. Without an actor, writes and disabling do nothing, and reads and
 * messages give an empty value.
 */
#include "behavior/ActorScript.h"

#include "actors/Actor.h"
#include "models/Behavior.h"

namespace zentrel {

void ActorScript::disableThisBehavior() {
    // The wrapper supplies the name to disable; initScript sets it before init runs, so init can
    // already call this.
    if (wrapper && actor) actor->disableBehavior(wrapper->name);
}

platform::Value ActorScript::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return actor ? actor->getValue(behaviorName, attributeName) : platform::Value();
}

void ActorScript::setValue(const std::string& behaviorName, const std::string& attributeName,
                           const platform::Value& value) {
    if (actor) actor->setValue(behaviorName, attributeName, value);
}

platform::Value ActorScript::shout(const std::string& message, const platform::ValueList& args) {
    return actor ? actor->shout(message, args) : platform::Value();
}

const platform::MemberTable& ActorScript::members() {
    // Built once, on the first call, on top of Script's table.
    static const platform::MemberTable table(
        Script::members(), {
                               platform::property<&ActorScript::getActor, &ActorScript::setActor>("actor"),
                               platform::operation<&ActorScript::disableThisBehavior>("disableThisBehavior"),
                               platform::operation<&ActorScript::getValue>("getValue"),
                               platform::operation<&ActorScript::setValue>("setValue"),
                               platform::operation<&ActorScript::shout>("shout"),
                           });
    return table;
}

}  // namespace zentrel
