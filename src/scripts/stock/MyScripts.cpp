/*
 * Builds the holder from its class name and reaches its two fields by name through one member
 * table, which extends that of the base class.
 */
#include "scripts/stock/MyScripts.h"

#include "behavior/Script.h"
#include "core/ScriptError.h"
#include "io/MyAssets.h"

namespace scripts {

std::shared_ptr<MyScripts> MyScripts::create(std::string_view name) {
    return name == CLASS_NAME ? std::make_shared<MyScripts>() : nullptr;
}

const platform::MemberTable& MyScripts::members() {
    static const platform::MemberTable table(platform::MemberObject::members(),
                                             {
                                                 platform::field<&MyScripts::s>("s"),
                                                 platform::field<&MyScripts::a>("a"),
                                             });
    return table;
}

platform::Value MyScripts::getField(std::string_view name) const {
    return getProperty(name);
}

platform::Value MyScripts::setField(std::string_view name, const platform::Value& value) {
    if (!setProperty(name, value)) throw zentrel::ScriptError("Invalid field:" + std::string(name));
    // Returns the argument, not the field: for an object of another class the field holds null
    // while the caller still gets the object back.
    return value;
}

}  // namespace scripts
