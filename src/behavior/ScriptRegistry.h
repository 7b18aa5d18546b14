#pragma once
// The script classes that behaviours are made from, by registered name. The game's classes
// are listed in one table, one line per class, generated into the scripts library from the
// table of script classes that behaviors.xml is made from, so the two cannot drift apart;
// classes of other programs (test fixtures) are added at run time.

#include <string_view>
#include <vector>

#include "behavior/ScriptClass.h"

namespace zentrel {

class ScriptRegistry {
public:
    // The class registered under exactly that name, or null.
    static const ScriptClass* find(std::string_view name);
    // Registers a class outside the game's table; a later class of the same name wins.
    static void add(const ScriptClass& cls);
    // The game's own table (defined by the scripts library).
    static const std::vector<ScriptClass>& gameClasses();

private:
    static std::vector<ScriptClass>& added();
};

}  // namespace zentrel
