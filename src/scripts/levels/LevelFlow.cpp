/*
 * Gives the level scripts one guarded way to the progress kept in game attributes. Reads go
 * through entry() and counter(), which turn absent or unusable values into none or 0, while
 * setEntry() and resetProgress() change the stored list in place. startRun() and startAgain() deal
 * with a single run and leave "level status" alone.
 */
#include "scripts/levels/LevelFlow.h"

#include <cmath>
#include <utility>
#include <variant>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"

namespace scripts {

using platform::Value;
using zentrel::Script;

namespace {
const char* const kStatus = "level status";
}

std::optional<std::string> LevelFlow::entry(int n) {
    auto list = Script::getGameAttribute(kStatus).listRef();
    // The bounds are checked before indexing: with the 72 entries of a reset, n may be 0 to 71.
    if (!list || n < 0 || static_cast<size_t>(n) >= list->size()) return std::nullopt;
    const Value& v = (*list)[static_cast<size_t>(n)];
    if (v.isNull()) return std::nullopt;
    return v.isString() ? v.asString() : v.toString();
}

bool LevelFlow::entryIs(int n, const char* state) {
    auto e = entry(n);
    return e && *e == state;
}

void LevelFlow::setEntry(int n, const std::string& state) {
    auto list = Script::getGameAttribute(kStatus).listRef();
    if (!list || n < 0 || static_cast<size_t>(n) >= list->size()) {
        platform::trace("\"level status\" has no entry " + std::to_string(n) + " to mark \"" + state + "\"");
        return;
    }
    (*list)[static_cast<size_t>(n)] = Value(state);
}

std::shared_ptr<platform::ValueList> LevelFlow::statusList() {
    if (auto list = Script::getGameAttribute(kStatus).listRef()) return list;
    platform::trace("\"level status\" holds no list; starting a new one");
    Script::setGameAttribute(kStatus, Value::list());
    // Read again after the store, so the caller fills the list the attribute now holds.
    return Script::getGameAttribute(kStatus).listRef();
}

double LevelFlow::counter(const std::string& key) {
    const Value v = Script::getGameAttribute(key);
    // NaN and infinity count as 0 too, so they cannot spread through sums.
    return v.isNumber() && std::isfinite(v.asFloat()) ? v.asFloat() : 0;
}

void LevelFlow::resetProgress(bool clearCounters) {
    auto list = statusList();
    list->clear();
    list->push_back(Value("ignore"));
    list->push_back(Value("unlocked"));
    // With the two entries before it this makes 72: index 1 is open, 2 to 71 are locked.
    list->insert(list->end(), 70, Value("locked"));
    if (clearCounters)
        for (const char* key : {"levels complete", "crushed perm", "scared perm", "devoured perm"})
            Script::setGameAttribute(key, Value(0));
    // Saving follows all the writes, so the file gets the reset state.
    Script::saveGame("mySave", [](bool) {
        if (Script::engine) Script::engine->unpause();
        Script::reloadCurrentScene(nullptr, Script::createCrossfadeTransition(0.2));
    });
}

void LevelFlow::startRun(double devourNumber) {
    // visit hands over each value in its own type, so Value keeps its kind.
    for (const RunAttribute& a : attributes::RUN)
        std::visit([&](auto value) { Script::setGameAttribute(a.name, Value(value)); }, a.value);
    // Set after the loop, so the level's number wins over any start value there.
    Script::setGameAttribute("deaths", Value(devourNumber));
}

void LevelFlow::startAgain(const std::string& why, std::shared_ptr<zentrel::Transition> leave,
                           std::shared_ptr<zentrel::Transition> enter) {
    if (Script::isTransitioning()) return;
    platform::trace("The level starts again: " + why);
    Script::reloadCurrentScene(std::move(leave), std::move(enter));
}

}  // namespace scripts
