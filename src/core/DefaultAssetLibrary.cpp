/*
 * Serves assets by id from tables filled out of the manifest, either directly from the named files
 * or through a worker thread. loadManifest writes the tables under tableLock and the lookups take
 * its shared side, because getters also run on the worker while a live reload may write. An
 * asynchronous load goes from queueLoad into the incoming queue, through doWork into the result
 * queue, and reaches its handler in pollResults, so handlers run on the thread that polls. The
 * queues, counters and worker id are static and thus common to every instance.
 */
#include "core/DefaultAssetLibrary.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Serializer.h"

namespace zentrel {

using platform::AssetType;
using platform::Bytes;
using platform::Value;

namespace {

// An unopenable file gives nullopt and an empty one gives empty Bytes; loadManifest relies on the
// difference, warning about the first and silently accepting the second.
std::optional<Bytes> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Keeps the fraction of a second, so two writes within one second can differ: 5 s and 250000000 ns
// give 5250 ms.
std::optional<double> modificationTimeMs(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec) / 1e6;
}

// The element must already be known to be a record, since mapRef() is dereferenced here;
// loadManifest checks that first. The index serves only the error text.
const std::string& textField(const Value& element, const char* name, size_t index) {
    const Value& v = element.mapRef()->get(name);
    if (!v.isString())
        throw std::runtime_error("manifest element " + std::to_string(index) + " has no text field " + name);
    return v.asString();
}

}  // namespace

MessageQueue<DefaultAssetLibrary::Message>& DefaultAssetLibrary::workerIncomingQueue() {
    // Never destroyed: a worker may still be waiting on it while the program exits.
    static auto* queue = new MessageQueue<Message>;
    return *queue;
}

MessageQueue<DefaultAssetLibrary::Message>& DefaultAssetLibrary::workerResult() {
    // Never destroyed either, as a detached worker may still add a result during exit.
    static auto* queue = new MessageQueue<Message>;
    return *queue;
}

DefaultAssetLibrary::DefaultAssetLibrary(const std::vector<std::string>& args) {
    loadManifest();
    if (std::find(args.begin(), args.end(), "-livereload") == args.end()) return;
    std::error_code ec;
    manifestFullPath = std::filesystem::absolute(MANIFEST, ec).string();
    if (ec) manifestFullPath = MANIFEST;
    // A manifest that cannot be read counts as time 0, so one that appears later is newer and gets
    // loaded by a tick.
    lastModified = modificationTimeMs(manifestFullPath).value_or(0);
    timer = std::make_unique<platform::Timer>(LIVE_RELOAD_INTERVAL);
    timer->onTick = [this] { reloadIfNewer(); };
    timer->start();
}

void DefaultAssetLibrary::reloadIfNewer() {
    auto modified = modificationTimeMs(manifestFullPath);
    if (!modified || *modified <= lastModified) return;
    // Stored before loading, so a manifest that fails to parse is reported once and tried again
    // only after its next change. loadManifest catches such errors itself, so the callback below
    // still runs.
    lastModified = *modified;
    loadManifest();
    if (eventCallback) eventCallback(*this, "change");
}

// Entries are recorded one by one, so an error keeps those before it: if element 2 lacks its path,
// elements 0 and 1 stay recorded, while 2 and all after it are skipped.
void DefaultAssetLibrary::loadManifest() {
    try {
        std::optional<Bytes> bytes = readFile(MANIFEST);
        if (!bytes) {
            platform::trace("Warning: Could not load asset manifest (bytes was null)");
            return;
        }
        if (bytes->empty()) return;
        std::string text(bytes->begin(), bytes->end());
        Value manifest = platform::Unserializer::run(text);
        if (!manifest.isList()) throw std::runtime_error("manifest is not a list");
        // Hold the elements: the list is shared and the loop must not see it change.
        auto elements = manifest.listRef();
        for (size_t i = 0; i < elements->size(); ++i) {
            const Value& element = (*elements)[i];
            if (!element.mapRef())
                throw std::runtime_error("manifest element " + std::to_string(i) + " is not a record");
            const std::string& id = textField(element, "id", i);
            // Checked before the path and type are read, so such an entry may lack both.
            if (className.count(id)) continue;
            const std::string& file = textField(element, "path", i);
            const std::string& typeName = textField(element, "type", i);
            auto assetType = platform::parseAssetType(typeName);
            if (!assetType)
                throw std::runtime_error("manifest element " + std::to_string(i) + " has the unknown type " +
                                         typeName);
            // Taken after the checks that can throw, and for one element at a time, so readers on
            // the worker wait only briefly and never see an id in one table but not in the others.
            std::unique_lock lock(tableLock);
            path[id] = file;
            // `second` is true only for a new id; a repeated id replaces its path and type without
            // being listed twice.
            if (type.insert_or_assign(id, *assetType).second) ids.push_back(id);
        }
    } catch (const std::exception& e) {
        platform::trace("Warning: Could not load asset manifest (" + std::string(e.what()) + ")");
    }
}

std::optional<AssetType> DefaultAssetLibrary::recordedType(const std::string& id) const {
    std::shared_lock lock(tableLock);
    auto it = type.find(id);
    if (it == type.end()) return std::nullopt;
    return it->second;
}

// The recorded type need not match exactly: SOUND and MUSIC stand for each other, BINARY fits any
// recorded id, and a BINARY entry may be asked for as TEXT. The reverse of a rule need not hold: a
// TEXT entry answers true to BINARY but false to SOUND.
bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> requested) const {
    auto recorded = recordedType(id);
    if (!recorded) return false;
    if (!requested || *requested == *recorded) return true;
    auto isAudio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    if (isAudio(*requested) && isAudio(*recorded)) return true;
    if (*requested == AssetType::BINARY) return true;
    return *recorded == AssetType::BINARY && *requested == AssetType::TEXT;
}

bool DefaultAssetLibrary::isLocal(const std::string&, std::optional<AssetType>) const {
    return true;
}

// Returns a copy, so the caller can use the path after the lock is gone, even if a reload replaces
// it.
std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) const {
    std::shared_lock lock(tableLock);
    auto it = path.find(id);
    if (it == path.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<platform::BitmapData> DefaultAssetLibrary::getBitmapData(const std::string& id) {
    auto file = getPath(id);
    if (!file) return nullptr;
    return platform::BitmapData::load(*file);
}

std::optional<Bytes> DefaultAssetLibrary::getBytes(const std::string& id) {
    auto file = getPath(id);
    if (!file) return std::nullopt;
    return readFile(*file);
}

std::optional<std::string> DefaultAssetLibrary::getText(const std::string& id) {
    auto bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> requested) const {
    std::vector<std::string> all;
    {
        std::shared_lock lock(tableLock);
        // Copied so that the lock ends before the loop: exists() locks tableLock again, and a
        // thread must not lock a shared_mutex it already holds.
        all = ids;
    }
    if (!requested) return all;
    std::vector<std::string> matching;
    for (const auto& id : all)
        if (exists(id, requested)) matching.push_back(id);
    return matching;
}

void DefaultAssetLibrary::poll() {
    if (timer) timer->poll();
    pollResults();
}

void DefaultAssetLibrary::loadBitmapData(const std::string& id,
                                         std::function<void(std::shared_ptr<platform::BitmapData>)> handler) {
    queueLoad([this](const std::string& i) -> AssetResult { return getBitmapData(i); }, id,
              [handler = std::move(handler)](const AssetResult& r) {
                  if (!handler) return;
                  // Null when the result holds no image, as after a getter that threw; the handler
                  // then still runs, with nullptr.
                  auto* image = std::get_if<std::shared_ptr<platform::BitmapData>>(&r);
                  handler(image ? *image : nullptr);
              });
}

void DefaultAssetLibrary::loadBytes(const std::string& id,
                                    std::function<void(std::optional<Bytes>)> handler) {
    queueLoad(
        [this](const std::string& i) -> AssetResult {
            auto bytes = getBytes(i);
            if (!bytes) return std::monostate{};
            return std::move(*bytes);
        },
        id,
        [handler = std::move(handler)](const AssetResult& r) {
            if (!handler) return;
            auto* bytes = std::get_if<Bytes>(&r);
            handler(bytes ? std::optional<Bytes>(*bytes) : std::nullopt);
        });
}

void DefaultAssetLibrary::loadText(const std::string& id,
                                   std::function<void(std::optional<std::string>)> handler) {
    // The outer lambda is never empty, so the load is queued and counted even without a handler.
    loadBytes(id, [handler = std::move(handler)](std::optional<Bytes> bytes) {
        if (!handler) return;
        handler(bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end())) : std::nullopt);
    });
}

void DefaultAssetLibrary::queueLoad(Getter getter, const std::string& id, Handler handler) {
    workerIncomingQueue().add(Message{"WORK", std::move(getter), id, std::move(handler), {}});
    ++loading;
}

void DefaultAssetLibrary::doWork() {
    while (true) {
        Message m = workerIncomingQueue().pop();
        if (m.text == "EXIT") return;
        if (m.text != "WORK") continue;
        // A getter that fails still answers, with nothing: without a result `loaded` would stay
        // behind `loading` for good, and the worker would never be told to exit.
        AssetResult result;
        try {
            // A message without a getter leaves the result at monostate, which the handlers
            // receive as nothing.
            if (m.getter) result = m.getter(m.id);
        } catch (const std::exception& e) {
            platform::trace("Could not load asset " + m.id + ": " + e.what());
        } catch (...) {
            platform::trace("Could not load asset " + m.id);
        }
        workerResult().add(Message{"RESULT", {}, m.id, std::move(m.handler), std::move(result)});
    }
}

// With two loads queued, loading is 2 and loaded 0, so a poll starts the worker. Once both results
// are taken loaded is 2, and the next poll sends "EXIT". A later load starts a new worker; if the
// old one has not yet taken its "EXIT", either may take it and the other serves the load.
void DefaultAssetLibrary::pollResults() {
    if (loading > loaded) {
        if (!workerThread) {
            // Detached: it ends by itself on the "EXIT" sent once every load is delivered.
            std::thread worker(doWork);
            workerThread = worker.get_id();
            worker.detach();
        }
        while (auto m = workerResult().tryPop()) {
            if (m->text != "RESULT") break;
            // Counted before the handler runs, so a handler that throws does not leave the load
            // owed. A handler may queue further loads, which raise `loading` and keep the worker
            // wanted.
            ++loaded;
            if (m->handler) m->handler(m->result);
        }
    } else if (workerThread) {
        workerIncomingQueue().add(Message{"EXIT", {}, {}, {}, {}});
        // Forgetting the id makes "EXIT" go out once per worker and lets the next load start
        // another.
        workerThread.reset();
    }
}

}  // namespace zentrel
