#pragma once
// Local storage: one file per store name holding its record in the serialized text form.
// Files live in the storage directory: $VORRIM_SAVE_DIR when set, otherwise $XDG_DATA_HOME
// (or ~/.local/share) followed by "Zentrel/The Vorrim".

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Value.h"

namespace platform {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

// "FLUSHED" or "PENDING".
const char* flushStatusName(SharedObjectFlushStatus status);

// A store file that could not be written.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SharedObject {
public:
    // Opens the store: reads storageDirectory() + "/" + localPath + "/" + name + ".sol" when it
    // exists. A missing, empty or unreadable file gives an empty record (the last with a trace line,
    // and a copy kept as <file>.bad, or <file>.2.bad, <file>.3.bad... when earlier copies differ).
    // Temporary files that killed flushes of this store left behind are removed.
    static std::unique_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "");

    static std::string storageDirectory();

    // Writes `data` to the file, creating its folder. Throws SerializeError when a field cannot be
    // written and StorageError when the file cannot; the previous file then stays as it was.
    SharedObjectFlushStatus flush();

    // Keeps a copy of the store file as it is now beside it, as an unreadable one is kept;
    // the copy's path, "" when there is no file or no copy could be made (logged).
    std::string keepCopy() const;

    const std::string& name() const { return storeName; }
    const std::string& path() const { return filePath; }

    // The stored fields, in the order they were added.
    ValueMap data;
    // True when a store file exists but could not be read or decoded (data is then empty).
    bool unreadable = false;

    // Test hook: called with the temporary file's path after it is written and synced, just
    // before it replaces the store file. Empty by default.
    static void setBeforeReplaceHook(std::function<void(const std::string&)> hook);

private:
    SharedObject(std::string name, std::string path)
        : storeName(std::move(name)), filePath(std::move(path)) {}

    std::string storeName;
    std::string filePath;
    std::string folder;
};

}  // namespace platform
