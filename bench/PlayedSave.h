#pragma once
// A player's saved game for the benchmarks that play the real program: not a first start, sound
// and music off, the levels before `level` solved and `level` open, in a save folder of its own
// (VORRIM_SAVE_DIR points the program there).

#include <cstdlib>
#include <filesystem>

#include "platform/SharedObject.h"
#include "platform/Value.h"

namespace bench {

inline void writePlayedSave(const std::filesystem::path& dir, int level = 1) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("VORRIM_SAVE_DIR", dir.c_str(), 1);
    platform::ValueList status{"ignore"};
    for (int i = 1; i < level; ++i) status.emplace_back("solved");
    status.emplace_back("unlocked");
    while (status.size() < 60) status.emplace_back("locked");
    auto so = platform::SharedObject::getLocal("mySave");
    so->data.set("first time", false);
    so->data.set("level status", platform::Value::list(std::move(status)));
    so->data.set("levels complete", level - 1);
    for (const char* key : {"crushed perm", "scared perm", "devoured perm"}) so->data.set(key, 0);
    for (const char* key : {"music", "sound on", "fullscreen"}) so->data.set(key, false);
    so->flush();
}

}  // namespace bench
