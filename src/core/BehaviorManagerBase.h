#pragma once
// What the engine uses of the scene's behaviour manager: messages to behaviours by name and
// their attributes by name. The behaviour manager of the behaviours subsystem implements it.

#include <string>

#include "platform/Value.h"

namespace zentrel {

class BehaviorManagerBase {
public:
    virtual ~BehaviorManagerBase() = default;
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
