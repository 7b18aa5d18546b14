/*
 * Finds a script class by its exact name, searching the classes added at run time from newest to
 * oldest and then the game's table, so an added class can stand in for a game one.
 */
#include "behavior/ScriptRegistry.h"

namespace zentrel {

std::vector<ScriptClass>& ScriptRegistry::added() {
    // Built on first use, so add also works during static initialization.
    static std::vector<ScriptClass> classes;
    return classes;
}

const ScriptClass* ScriptRegistry::find(std::string_view name) {
    const auto& extra = added();
    for (auto it = extra.rbegin(); it != extra.rend(); ++it)
        if (it->name == name) return &*it;
    for (const ScriptClass& c : gameClasses())
        if (c.name == name) return &c;
    return nullptr;
}

void ScriptRegistry::add(const ScriptClass& cls) {
    // Growing the list can move its entries, so a pointer that find returned from it holds only
    // until the next add.
    added().push_back(cls);
}

}  // namespace zentrel
