#pragma once
// What the level flow's scripts share about the saved progress and the live actors: the
// entries of "level status" read as text, the counters read as numbers, the walk over the
// live actors of a type, and the game attributes a level's run starts from.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace zentrel {
class Actor;
class Transition;
}  // namespace zentrel

namespace scripts {

class LevelFlow {
public:
    LevelFlow() = delete;

    // Entry n of "level status" as text; none when the key holds no list or the list has no
    // such entry, which matches no state.
    static std::optional<std::string> entry(int n);
    static bool entryIs(int n, const char* state);
    // Writes entry n; a list without that entry (or no list) is left alone, with a log line.
    static void setEntry(int n, const std::string& state);
    // The list under "level status", made anew (empty) when the key holds none.
    static std::shared_ptr<platform::ValueList> statusList();

    // A counter as a number: a missing value or one of another kind counts as 0, so progress
    // arithmetic never works on a value that is not there.
    static double counter(const std::string& key);

    // The hub's progress reset: "level status" emptied in place and refilled with "ignore",
    // "unlocked" and 70 times "locked"; with clearCounters "levels complete" and the three kill
    // totals become 0. Then the game is saved and, once the save has answered either way, the
    // engine unpaused and the current scene reloaded.
    static void resetProgress(bool clearCounters);

    // Sets every game attribute that belongs to a level's run (attributes::RUN) to its value at a
    // level's start, "deaths" to the level's devour number: nothing a last run, the hub or a
    // loaded save left in them carries into play. Called once, as a level starts.
    static void startRun(double devourNumber);

    // Starts the current level again with the transitions, logging "The level starts again: "
    // and why: the log tells a capture, a fall out of the cave and the player's own restart
    // apart. While a scene change is under way the engine would drop the request: nothing is
    // done and nothing logged.
    static void startAgain(const std::string& why, std::shared_ptr<zentrel::Transition> leave,
                           std::shared_ptr<zentrel::Transition> enter);
};

}  // namespace scripts
