/*
 * Looks up images, bytes, texts and sounds by id in named libraries, and keeps loaded images and
 * sounds in a cache. A getter tries the cache if it has one, then fetch splits the id, finds the
 * library, checks the asset and calls the loader for its type. All calls share one registry
 * without locks. Libraries stay registered until reset, while a library's "change" event empties
 * the caches.
 */
#include "platform/Assets.h"

#include <map>
#include <unordered_map>

#include "platform/Log.h"

namespace platform {

namespace {

// Indexed by the enumerator's value in both directions, so the order must match AssetType.
constexpr const char* TYPE_NAMES[] = {"BINARY", "FONT",  "IMAGE",    "MOVIE_CLIP",
                                      "MUSIC",  "SOUND", "TEMPLATE", "TEXT"};

// Main thread only, like every facade call.
struct Registry {
    std::map<std::string, std::unique_ptr<AssetLibrary>> libraries;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> images;
    std::unordered_map<std::string, std::shared_ptr<Sound>> sounds;
};

Registry& registry() {
    static Registry r;
    return r;
}

// "name:symbol" goes to library "name"; an id without a prefix to "default".
std::pair<std::string, std::string> splitId(const std::string& id) {
    // Only the first colon splits: "ui:a:b" is symbol "a:b" in library "ui".
    auto colon = id.find(':');
    if (colon == std::string::npos) return {"default", id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

// The facade's get: the library must know the id as that type and have it at hand; every
// failure is logged with the id and gives an empty result.
template <class Result, class Get>
Result fetch(const std::string& id, AssetType type, Get get) {
    auto [libraryName, symbol] = splitId(id);
    AssetLibrary* library = Assets::getLibrary(libraryName);
    if (!library) {
        trace("There is no asset library named \"" + libraryName + "\" (asset " + id + ")");
        return Result{};
    }
    // Asked before isLocal so that the log tells an unknown id from one that is known but not at
    // hand.
    if (!library->exists(symbol, type)) {
        trace("There is no " + std::string(assetTypeName(type)) + " asset with the id \"" + id + "\"");
        return Result{};
    }
    if (!library->isLocal(symbol, type)) {
        trace("The " + std::string(assetTypeName(type)) + " asset \"" + id +
              "\" is only available asynchronously");
        return Result{};
    }
    Result r = get(*library, symbol);
    // Tests for presence, not content: a null pointer or an empty optional is a failure, while an
    // existing text of length 0 is a valid result.
    if (!r) trace("Could not load the " + std::string(assetTypeName(type)) + " asset \"" + id + "\"");
    return r;
}

}  // namespace

const char* assetTypeName(AssetType type) {
    auto i = static_cast<size_t>(type);
    return i < std::size(TYPE_NAMES) ? TYPE_NAMES[i] : "UNKNOWN";
}

std::optional<AssetType> parseAssetType(std::string_view name) {
    // The match is exact and case-sensitive, so "image" gives nullopt.
    for (size_t i = 0; i < std::size(TYPE_NAMES); ++i)
        if (name == TYPE_NAMES[i]) return static_cast<AssetType>(i);
    return std::nullopt;
}

bool Assets::registerLibrary(const std::string& name, std::unique_ptr<AssetLibrary> library) {
    auto& libraries = registry().libraries;
    // A taken name is refused, never replaced, so pointers from getLibrary hold until reset. The
    // refused library is destroyed, as this function owns it.
    if (!library || libraries.count(name)) return false;
    library->eventCallback = [](AssetLibrary&, const std::string& event) {
        // Files may have changed under their ids: drop everything loaded through the cache.
        if (event == "change") clearCache();
    };
    libraries.emplace(name, std::move(library));
    return true;
}

AssetLibrary* Assets::getLibrary(const std::string& name) {
    auto& libraries = registry().libraries;
    auto it = libraries.find(name);
    return it == libraries.end() ? nullptr : it->second.get();
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [libraryName, symbol] = splitId(id);
    AssetLibrary* library = getLibrary(libraryName);
    // Unlike fetch this logs nothing and does not ask whether the asset is local, so true does not
    // promise that a getter will succeed.
    return library && library->exists(symbol, type);
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    auto& images = registry().images;
    if (useCache) {
        // A hit skips every library check. The key is the id as written, so "logo" and
        // "default:logo" are cached separately.
        if (auto it = images.find(id); it != images.end()) return it->second;
    }
    auto image = fetch<std::shared_ptr<BitmapData>>(
        id, AssetType::IMAGE, [](AssetLibrary& lib, const std::string& s) { return lib.getBitmapData(s); });
    // Failures are not stored, so a later call tries the library again.
    if (image && useCache) images[id] = image;
    return image;
}

std::optional<Bytes> Assets::getBytes(const std::string& id) {
    return fetch<std::optional<Bytes>>(
        id, AssetType::BINARY, [](AssetLibrary& lib, const std::string& s) { return lib.getBytes(s); });
}

std::optional<std::string> Assets::getText(const std::string& id) {
    return fetch<std::optional<std::string>>(
        id, AssetType::TEXT, [](AssetLibrary& lib, const std::string& s) { return lib.getText(s); });
}

namespace {

std::shared_ptr<Sound> fetchSound(const std::string& id, AssetType type, bool useCache, bool alwaysStreamed) {
    auto& sounds = registry().sounds;
    if (useCache) {
        // Sounds and music share this map, so for one id the first cached load decides whether
        // both getters return a streamed sound.
        if (auto it = sounds.find(id); it != sounds.end()) return it->second;
    }
    auto sound = fetch<std::shared_ptr<Sound>>(id, type, [&](AssetLibrary& lib, const std::string& s) {
        auto bytes = lib.getBytes(s);
        // The null sound makes fetch log the failed load.
        if (!bytes) return std::shared_ptr<Sound>();
        // A sound asked for through getSound is still streamed when the library records it as
        // music.
        bool streamed = alwaysStreamed || lib.recordedType(s) == AssetType::MUSIC;
        return Sound::fromBytes(bytes->data(), bytes->size(), id, streamed);
    });
    if (sound && useCache) sounds[id] = sound;
    return sound;
}

}  // namespace

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache) {
    return fetchSound(id, AssetType::SOUND, useCache, false);
}

std::shared_ptr<Sound> Assets::getMusic(const std::string& id, bool useCache) {
    return fetchSound(id, AssetType::MUSIC, useCache, true);
}

// Drops only the cache's references; images and sounds held elsewhere live on, and the next cached
// request loads anew.
void Assets::clearCache() {
    registry().images.clear();
    registry().sounds.clear();
}

void Assets::poll() {
    // A "change" event raised during this loop clears the two caches but not the libraries, so the
    // iteration stays valid.
    for (auto& [name, library] : registry().libraries) library->poll();
}

// Destroys the libraries too, after which pointers obtained from getLibrary must not be used.
void Assets::reset() {
    registry().images.clear();
    registry().sounds.clear();
    registry().libraries.clear();
}

}  // namespace platform
