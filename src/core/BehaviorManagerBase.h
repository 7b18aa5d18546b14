#pragma once
// What the engine and actors use of a behaviour manager: switching behaviours, messages to
// them by name and their attributes by name. BehaviorManager implements it.

#include <string>

#include "platform/Value.h"

namespace zentrel {

class BehaviorManagerBase {
public:
    virtual ~BehaviorManagerBase() = default;
    // Drops every behaviour; afterwards messages answer null and queries false.
    virtual void destroy() = 0;
    virtual bool hasBehavior(const std::string& behaviorName) const = 0;
    // Enables the behaviour, running its script's init first when that never completed.
    virtual void enableBehavior(const std::string& behaviorName) = 0;
    virtual void disableBehavior(const std::string& behaviorName) = 0;
    virtual bool isBehaviorEnabled(const std::string& behaviorName) const = 0;
    // Creates every behaviour's script and runs init for the enabled ones.
    virtual void initScripts() = 0;
    // The method `message` of the enabled behaviour of that name, called with args; its result,
    // or null when there is no such behaviour or method.
    virtual platform::Value call2(const std::string& behaviorName, const std::string& message,
                                  const platform::ValueList& args) = 0;
    // The same for every enabled behaviour, in list order; the result of the last method called.
    virtual platform::Value call(const std::string& message, const platform::ValueList& args) = 0;
    // The behaviour's attribute; a missing behaviour is logged and reads null.
    virtual platform::Value getAttribute(const std::string& behaviorName,
                                         const std::string& attributeName) = 0;
    virtual void setAttribute(const std::string& behaviorName, const std::string& attributeName,
                              const platform::Value& value) = 0;
};

}  // namespace zentrel
