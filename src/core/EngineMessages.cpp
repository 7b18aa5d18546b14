// Messages and attribute access by name to the behaviours of the current scene.

#include "core/Engine.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// What the behaviour manager writes for a name it does not know; a scene without behaviours
// knows none.
void reportMissingBehavior(const std::string& behaviorName) {
    platform::trace("Warning: Behavior does not exist - " + behaviorName);
}

}  // namespace

platform::Value Engine::say(const std::string& behaviorName, const std::string& message,
                            const platform::ValueList& args) {
    if (!behaviors) return {};
    return behaviors->call2(behaviorName, message, args);
}

platform::Value Engine::shout(const std::string& message, const platform::ValueList& args) {
    if (!behaviors) return {};
    return behaviors->call(message, args);
}

platform::Value Engine::getValue(const std::string& behaviorName, const std::string& attributeName) {
    if (!behaviors) {
        reportMissingBehavior(behaviorName);
        return {};
    }
    return behaviors->getAttribute(behaviorName, attributeName);
}

void Engine::setValue(const std::string& behaviorName, const std::string& attributeName,
                      const platform::Value& value) {
    if (!behaviors) {
        reportMissingBehavior(behaviorName);
        return;
    }
    behaviors->setAttribute(behaviorName, attributeName, value);
}

}  // namespace zentrel
