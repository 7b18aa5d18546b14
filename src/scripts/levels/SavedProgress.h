#pragma once
// The game's saved progress as the title reads it: the first-start "level status", and the
// mending of a loaded save whose progress keys hold values of the wrong kind, so that the game
// starts with whatever of the saved progress can still be read.

#include <string>
#include <vector>

#include "platform/Value.h"

namespace scripts {

class SavedProgress {
public:
    static constexpr const char* SAVE_NAME = "mySave";
    // Entries of a first start: "ignore", "unlocked", then "locked" up to this length.
    static constexpr int FIRST_START_LEVELS = 60;

    // The values of the progress and option keys now, taken before a load, so that a loaded
    // value of the wrong kind can be refused in favour of what the key held before.
    static platform::ValueMap snapshot();

    // Mends the progress and option keys after a load: a value of the wrong kind is converted
    // where its meaning is plain (a number for a flag, a number in a text) and otherwise
    // replaced by the key's value before the load; a "level status" list keeps every readable
    // entry, gets "locked" for an unreadable one and is filled up to the first start's length.
    // Each mend is logged; when there was one, the saved file is kept aside. Returns the mends.
    static std::vector<std::string> mend(const platform::ValueMap& before);

    // The list under "level status", made an empty list first when the key holds none.
    static platform::Value levelStatus();
    // Empties "level status" in place and fills it with `levels` entries: "ignore", "unlocked",
    // then "locked".
    static void fillLevelStatus(const platform::Value& list, int levels);
};

}  // namespace scripts
