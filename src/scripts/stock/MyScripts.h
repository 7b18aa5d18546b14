#pragma once
// A holder of one script and one asset manifest reference, known by its class name. Nothing in
// the game sets or reads it; its members are reachable by name like those of any engine class.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Members.h"
#include "platform/Value.h"

namespace zentrel {
class MyAssets;
class Script;
}  // namespace zentrel

namespace scripts {

class MyScripts : public platform::MemberObject {
public:
    static constexpr const char* CLASS_NAME = "scripts.MyScripts";

    std::string className() const override { return CLASS_NAME; }

    zentrel::Script* s = nullptr;
    zentrel::MyAssets* a = nullptr;

    // A new holder for CLASS_NAME, null for any other name.
    static std::shared_ptr<MyScripts> create(std::string_view name);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    // "s" or "a"; null for every other name.
    platform::Value getField(std::string_view name) const;
    // Stores the value as a reference of the field's class (null for a value of another class)
    // and returns it; ScriptError "Invalid field:" + name for any other name.
    platform::Value setField(std::string_view name, const platform::Value& value);
};

}  // namespace scripts
