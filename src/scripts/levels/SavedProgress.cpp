/*
 * Guards nine game attributes across a load: four flags, four counts and the "level status" list.
 * snapshot() must run before the load, because mend() falls back on its map for whatever it cannot
 * convert. mend() then corrects the attributes in place, flags first, since the list's repair
 * depends on "first time". One message is collected per mend, and a single one is enough to have
 * the saved file kept aside.
 */
#include "scripts/levels/SavedProgress.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "behavior/GameScript.h"
#include "behavior/Script.h"
#include "platform/Log.h"

namespace scripts {

namespace {

using platform::Value;
using zentrel::Script;

const std::array<const char*, 4> FLAG_KEYS = {"first time", "music", "sound on", "fullscreen"};
const std::array<const char*, 4> COUNT_KEYS = {"levels complete", "crushed perm", "scared perm",
                                               "devoured perm"};
// A text outside this set makes an entry unreadable to mend(), and the match is exact.
const std::array<const char*, 6> LEVEL_STATES = {"ignore",   "locked", "just unlocked",
                                                 "unlocked", "solved", "skipped"};

std::string kindName(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return "no value";
        case Value::Kind::Bool:
            return "a flag";
        case Value::Kind::Int:
        case Value::Kind::Float:
            return "a number";
        case Value::Kind::String:
            return "a text";
        case Value::Kind::List:
            return "a list";
        default:
            return "a table";
    }
}

std::string shown(const Value& v) {
    return kindName(v) + (v.isNull() ? "" : " (" + v.toString() + ")");
}

// The number a whole text spells, if it spells one.
bool numberInText(const std::string& text, double& out) {
    // strtod would read an empty text as 0 with nothing left over, so it is turned away first.
    if (text.empty()) return false;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise count against this text.
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // Anything after the number refuses the text: "12" gives 12, "12 levels" gives nothing.
    if (errno || *end || !std::isfinite(d)) return false;
    out = d;
    return true;
}

Value numberValue(double d) {
    // Whole numbers go back to being ints, so 3.0 becomes 3 while 2.5 stays a float. The bound
    // keeps the cast within int's range.
    if (d == std::trunc(d) && std::fabs(d) < 2147483647.0) return Value(static_cast<int>(d));
    return Value(d);
}

bool isLevelState(const Value& v) {
    if (!v.isString()) return false;
    for (const char* s : LEVEL_STATES)
        if (v.asString() == s) return true;
    return false;
}

}  // namespace

platform::ValueMap SavedProgress::snapshot() {
    platform::ValueMap out;
    for (const char* key : FLAG_KEYS) out.set(key, Script::getGameAttribute(key));
    for (const char* key : COUNT_KEYS) out.set(key, Script::getGameAttribute(key));
    out.set("level status", Script::getGameAttribute("level status"));
    return out;
}

std::vector<std::string> SavedProgress::mend(const platform::ValueMap& before) {
    std::vector<std::string> mends;
    const auto refuse = [&](const std::string& key, const Value& loaded, const std::string& wanted) {
        const Value& kept = before.get(key);
        Script::setGameAttribute(key, kept);
        mends.push_back("\"" + key + "\" holds " + shown(loaded) + ", not " + wanted + "; kept " +
                        kept.toString());
    };

    for (const char* key : FLAG_KEYS) {
        const Value v = Script::getGameAttribute(key);
        if (v.isBool()) continue;
        // 0 reads as false and any other finite number as true; NaN and infinity are refused.
        if (v.isNumber() && std::isfinite(v.asFloat())) {
            Script::setGameAttribute(key, v.asFloat() != 0);
            mends.push_back(std::string("\"") + key + "\" holds " + shown(v) + ", read as a flag");
        } else {
            refuse(key, v, "a flag");
        }
    }
    for (const char* key : COUNT_KEYS) {
        const Value v = Script::getGameAttribute(key);
        if (v.isNumber() && std::isfinite(v.asFloat())) continue;
        double d = 0;
        if (v.isString() && numberInText(v.asString(), d)) {
            Script::setGameAttribute(key, numberValue(d));
            mends.push_back(std::string("\"") + key + "\" holds " + shown(v) + ", read as a number");
        } else {
            refuse(key, v, "a number");
        }
    }

    Value status = Script::getGameAttribute("level status");
    if (!status.isList()) {
        refuse("level status", status, "a list");
        // The value put back may be no list either, as on a key that was never set. levelStatus()
        // then stores an empty one, so the code below has a list to work on.
        status = levelStatus();
    }
    // A first start rebuilds the list whatever it holds; a list of played progress keeps every
    // readable entry.
    if (!zentrel::GameScript<zentrel::SceneScript>::isSet(Script::getGameAttribute("first time"))) {
        platform::ValueList& entries = *status.listRef();
        int unreadable = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Entry 0 must be exactly "ignore"; a valid state such as "solved" is replaced there.
            // Elsewhere any known state stays, so "ignore", "solved", "abc" becomes "ignore",
            // "solved", "locked".
            if (isLevelState(entries[i]) && (i != 0 || entries[i].asString() == "ignore")) continue;
            ++unreadable;
            // Entry 0 never unlocks anything; the first level can always be played.
            entries[i] = i == 0 ? "ignore" : i == 1 ? "unlocked" : "locked";
        }
        if (unreadable)
            mends.push_back("\"level status\" has " + std::to_string(unreadable) +
                            " unreadable entries, now locked");
        const size_t had = entries.size();
        // The current size is the index of the entry about to be added, so an empty list gets
        // "ignore", "unlocked" and 58 times "locked". A list of 60 or more, such as the 72 of a
        // hub reset, is left at its length.
        while (entries.size() < static_cast<size_t>(FIRST_START_LEVELS))
            entries.push_back(entries.empty() ? "ignore" : entries.size() == 1 ? "unlocked" : "locked");
        if (had < entries.size())
            mends.push_back("\"level status\" has " + std::to_string(had) + " entries; filled up to " +
                            std::to_string(entries.size()) + " with locked levels");
    }

    for (const std::string& m : mends) platform::trace(std::string(SAVE_NAME) + ": " + m);
    if (!mends.empty()) {
        // An empty name means no copy was made; that is only logged, and the mends stand.
        const std::string kept = Script::keepSavedGameAside(SAVE_NAME);
        platform::trace(kept.empty() ? std::string("Could not keep a copy of the saved game ") + SAVE_NAME
                                     : std::string("Kept the saved game as it was as ") + kept);
    }
    return mends;
}

platform::Value SavedProgress::levelStatus() {
    Value v = Script::getGameAttribute("level status");
    if (v.isList()) return v;
    v = Value::list();
    Script::setGameAttribute("level status", v);
    return v;
}

void SavedProgress::fillLevelStatus(const platform::Value& list, int levels) {
    // The argument must hold a list, as the result of levelStatus() does. Being const does not
    // protect its entries: they are replaced through the reference.
    platform::ValueList& entries = *list.listRef();
    entries.clear();
    for (int i = 0; i < levels; ++i) entries.push_back(i == 0 ? "ignore" : i == 1 ? "unlocked" : "locked");
}

}  // namespace scripts
