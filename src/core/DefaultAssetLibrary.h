#pragma once
// The "default" asset library: serves every asset id listed in the file "manifest" (in the
// working directory) from the file it names. It can load assets on one worker thread and
// deliver them on the main thread, and with "-livereload" it re-reads a rewritten manifest.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/Assets.h"
#include "platform/Timer.h"

namespace zentrel {

// A thread-safe first-in, first-out queue.
template <class T>
class MessageQueue {
public:
    void add(T message) {
        {
            std::lock_guard lock(mutex);
            items.push_back(std::move(message));
        }
        ready.notify_one();
    }
    // Takes the front element, waiting until there is one.
    T pop() {
        std::unique_lock lock(mutex);
        ready.wait(lock, [this] { return !items.empty(); });
        T front = std::move(items.front());
        items.pop_front();
        return front;
    }
    // Takes the front element, or none at once when the queue is empty.
    std::optional<T> tryPop() {
        std::lock_guard lock(mutex);
        if (items.empty()) return std::nullopt;
        T front = std::move(items.front());
        items.pop_front();
        return front;
    }
    size_t size() const {
        std::lock_guard lock(mutex);
        return items.size();
    }

private:
    mutable std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> items;
};

// What an asynchronous load hands back: an image, bytes, a text, or nothing.
using AssetResult =
    std::variant<std::monostate, std::shared_ptr<platform::BitmapData>, platform::Bytes, std::string>;

class DefaultAssetLibrary : public platform::AssetLibrary {
public:
    using Getter = std::function<AssetResult(const std::string&)>;
    using Handler = std::function<void(const AssetResult&)>;

    // One message of the worker's queues: "WORK" (with getter, id and handler), "EXIT", or
    // "RESULT" (with result and handler). A request or result travels as one message, so loads
    // queued from several threads can never interleave their parts.
    struct Message {
        std::string text;
        Getter getter;
        std::string id;
        Handler handler;
        AssetResult result;
    };

    static constexpr const char* MANIFEST = "manifest";
    static constexpr int32_t LIVE_RELOAD_INTERVAL = 2000;

    // Reads the manifest; "-livereload" among the command-line arguments starts the reload poll.
    explicit DefaultAssetLibrary(const std::vector<std::string>& args = {});

    bool exists(const std::string& id, std::optional<platform::AssetType> requested) const override;
    bool isLocal(const std::string& id, std::optional<platform::AssetType> requested) const override;
    std::optional<std::string> getPath(const std::string& id) const override;
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override;
    std::optional<platform::Bytes> getBytes(const std::string& id) override;
    std::optional<std::string> getText(const std::string& id) override;
    // Recorded ids in manifest order (an id keeps its first place when a later entry replaces it).
    std::vector<std::string> list(std::optional<platform::AssetType> requested) const override;
    // The live-reload tick and the delivery of asynchronous results (main thread).
    void poll() override;

    // The type recorded for an id.
    std::optional<platform::AssetType> recordedType(const std::string& id) const override;

    // Asynchronous loads: the handler gets the result on the main thread from a later poll,
    // never inside the call. Callable from any thread. The worker calls back into this library,
    // which must outlive its queued loads (it lives for the whole run).
    void loadBitmapData(const std::string& id,
                        std::function<void(std::shared_ptr<platform::BitmapData>)> handler);
    void loadBytes(const std::string& id, std::function<void(std::optional<platform::Bytes>)> handler);
    void loadText(const std::string& id, std::function<void(std::optional<std::string>)> handler);

    // Reads the manifest into the tables. Entries are added or replaced, never removed.
    void loadManifest();

    // Queues one asynchronous load of getter(id) for the worker.
    // (The leading double underscore of the original names is reserved in C++.)
    static void queueLoad(Getter getter, const std::string& id, Handler handler);
    // The worker thread's body: serves "WORK" until it takes an "EXIT".
    static void doWork();
    // Delivers the results that have arrived, starting a worker while loads are owed and sending
    // "EXIT" once none is. Main thread only.
    static void pollResults();

    // Ids served from a class instead of a file; nothing adds to it.
    std::unordered_set<std::string> className;
    // The manifest's modification time in ms as last seen (live reload only).
    double lastModified = 0;
    // The live-reload poll; none without "-livereload".
    std::unique_ptr<platform::Timer> timer;

    // Results delivered and loads queued so far; both only grow.
    static inline std::atomic<int> loaded{0};
    static inline std::atomic<int> loading{0};
    // The running worker, none when there is none (main thread only).
    static inline std::optional<std::thread::id> workerThread;
    static MessageQueue<Message>& workerIncomingQueue();
    static MessageQueue<Message>& workerResult();

private:
    void reloadIfNewer();

    std::string manifestFullPath;
    // The worker reads the tables while a live reload may rewrite them.
    mutable std::shared_mutex tableLock;
    std::unordered_map<std::string, std::string> path;
    std::unordered_map<std::string, platform::AssetType> type;
    std::vector<std::string> ids;  // the type table's iteration order
};

}  // namespace zentrel
