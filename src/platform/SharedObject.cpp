#include "platform/SharedObject.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/Serializer.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::function<void(const std::string&)>& beforeReplaceHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string homeDirectory() {
    std::string home = envOr("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string folderOf(const std::string& localPath) {
    return SharedObject::storageDirectory() + "/" + localPath;
}

std::string errnoText() {
    return std::strerror(errno);
}

void writeAll(int fd, const std::string& text, const std::string& path) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StorageError("Could not write " + path + ": " + errnoText());
        }
        done += static_cast<size_t>(n);
    }
}

bool readFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    char chunk[65536];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        if (n == 0) break;
        out.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// A flush writes a temporary file named this + six letters or digits (mkstemp's), then renames
// it over the store.
std::string temporaryPrefix(const std::string& storeName) {
    return "." + storeName + ".sol.";
}

bool isTemporaryOf(const std::string& fileName, const std::string& storeName) {
    const std::string prefix = temporaryPrefix(storeName);
    if (fileName.size() != prefix.size() + 6 || fileName.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(
        fileName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), fileName.end(),
        [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// A flush killed before its rename leaves its temporary file behind; the store it was written for
// still holds the previous save, so the file is only litter.
void removeStaleTemporaries(const std::string& folder, const std::string& storeName) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isTemporaryOf(it->path().filename().string(), storeName)) fs::remove(it->path(), ec);
    }
}

// Keeps the text of an unreadable store beside it, so that no unreadable save is lost: the first as
// path + ".bad", later ones as path + ".2.bad", ".3.bad"... A text already kept is not kept again
// (a load and then a save both open the store). Returns the name it is kept under, or "".
std::string keepUnreadable(const std::string& path, const std::string& text) {
    constexpr int kMostKept = 1000;
    for (int n = 1; n <= kMostKept; ++n) {
        std::string kept = n == 1 ? path + ".bad" : path + "." + std::to_string(n) + ".bad";
        int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            if (errno != EEXIST) break;
            std::string earlier;
            if (readFile(kept, earlier) && earlier == text) return kept;
            continue;
        }
        try {
            writeAll(fd, text, kept);
        } catch (const StorageError&) {
            ::close(fd);
            ::unlink(kept.c_str());
            break;
        }
        ::close(fd);
        return kept;
    }
    return "";
}

}  // namespace

const char* flushStatusName(SharedObjectFlushStatus status) {
    return status == SharedObjectFlushStatus::FLUSHED ? "FLUSHED" : "PENDING";
}

std::string SharedObject::storageDirectory() {
    std::string dir = envOr("VORRIM_SAVE_DIR");
    if (!dir.empty()) return dir;
    // The XDG rules ignore a relative data home.
    std::string base = envOr("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') base = homeDirectory() + "/.local/share";
    return base + "/Zentrel/The Vorrim";
}

void SharedObject::setBeforeReplaceHook(std::function<void(const std::string&)> hook) {
    beforeReplaceHook() = std::move(hook);
}

std::unique_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
    // The empty local path gives two slashes in a row; the layout below the folder is fixed.
    std::unique_ptr<SharedObject> so(new SharedObject(name, folderOf(localPath) + "/" + name + ".sol"));
    so->folder = folderOf(localPath);
    removeStaleTemporaries(so->folder, name);
    std::error_code ec;
    if (!fs::exists(so->filePath, ec)) return so;

    std::string s;
    if (!readFile(so->filePath, s)) {
        trace("Could not read SharedObject file " + so->filePath + ": " + errnoText());
        so->unreadable = true;
        return so;
    }
    if (s.empty()) return so;

    try {
        Value v = Unserializer::run(s);
        if (!v.isRecord()) throw UnserializeError(0, "the stored value is not a record");
        so->data = *v.mapRef();
    } catch (const UnserializeError& e) {
        trace("Could not unserialize SharedObject: " + name);
        so->unreadable = true;
        trace(so->filePath + ": " + e.what());
        // The next flush replaces the file; keep the unreadable one so progress can be recovered.
        std::string kept = keepUnreadable(so->filePath, s);
        if (!kept.empty())
            trace("Kept the unreadable file as " + kept);
        else
            trace("Could not keep a copy of the unreadable file " + so->filePath);
    }
    return so;
}

std::string SharedObject::keepCopy() const {
    std::string text;
    std::error_code ec;
    if (!fs::exists(filePath, ec)) return "";
    if (!readFile(filePath, text)) {
        trace("Could not read SharedObject file " + filePath + ": " + errnoText());
        return "";
    }
    return keepUnreadable(filePath, text);
}

SharedObjectFlushStatus SharedObject::flush() {
    Serializer writer;
    writer.serializeRecord(data);  // throws before any file is touched
    const std::string& text = writer.toString();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw StorageError("Could not create folder " + folder + ": " + ec.message());

    // Write a temporary file beside the store and rename it over the old one: a crash at any
    // point leaves either the old save or the new one, never a half-written file.
    std::string tmpl = folder + "/" + temporaryPrefix(storeName) + "XXXXXX";
    std::vector<char> tmpPath(tmpl.begin(), tmpl.end());
    tmpPath.push_back('\0');
    int fd = ::mkstemp(tmpPath.data());
    if (fd < 0) throw StorageError("Could not create a file in " + folder + ": " + errnoText());
    std::string tmp = tmpPath.data();
    try {
        writeAll(fd, text, tmp);
        if (::fsync(fd) != 0) throw StorageError("Could not sync " + tmp + ": " + errnoText());
        int closed = ::close(fd);
        fd = -1;
        if (closed != 0) throw StorageError("Could not close " + tmp + ": " + errnoText());
        if (beforeReplaceHook()) beforeReplaceHook()(tmp);
        if (::rename(tmp.c_str(), filePath.c_str()) != 0)
            throw StorageError("Could not replace " + filePath + ": " + errnoText());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // Make the rename itself durable; a failure here does not undo the save.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return SharedObjectFlushStatus::FLUSHED;
}

}  // namespace platform
