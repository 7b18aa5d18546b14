#pragma once
// The asset facade: every file the game reads is asked for by asset id ("assets/data/game.xml")
// and served by a registered library. Ids without a "name:" prefix go to the library "default".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Sound.h"

namespace platform {

enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

// "BINARY" ... "TEXT"; parse gives nullopt for any other text.
const char* assetTypeName(AssetType type);
std::optional<AssetType> parseAssetType(std::string_view name);

using Bytes = std::vector<uint8_t>;

class AssetLibrary {
public:
    virtual ~AssetLibrary() = default;
    // Set by the facade when the library is registered; the library calls it with "change".
    std::function<void(AssetLibrary&, const std::string&)> eventCallback;

    // requested = nullopt asks whether the id exists at all.
    virtual bool exists(const std::string& id, std::optional<AssetType> requested) const = 0;
    virtual bool isLocal(const std::string& id, std::optional<AssetType> requested) const { return true; }
    virtual std::optional<std::string> getPath(const std::string& id) const = 0;
    virtual std::shared_ptr<BitmapData> getBitmapData(const std::string& id) = 0;
    virtual std::optional<Bytes> getBytes(const std::string& id) = 0;
    virtual std::optional<std::string> getText(const std::string& id) = 0;
    virtual std::vector<std::string> list(std::optional<AssetType> requested) const = 0;
    // The type the library records for an id, when it records types (none otherwise). Tells
    // streamed music from sound effects.
    virtual std::optional<AssetType> recordedType(const std::string& id) const { return std::nullopt; }
    // Called by the stage once per pass of its event pump (timers, asynchronous deliveries).
    virtual void poll() {}
};

class Assets {
public:
    // Registers a library under a name; a second registration under the same name is ignored.
    // Returns whether it was registered.
    static bool registerLibrary(const std::string& name, std::unique_ptr<AssetLibrary> library);
    static AssetLibrary* getLibrary(const std::string& name);
    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);

    // Each get logs a line naming the id and yields nothing when the asset is missing or
    // unreadable. Images are cached by id unless useCache is false.
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::optional<Bytes> getBytes(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    // A decoded sound, marked streamed when the library records the id as MUSIC. Sounds are
    // cached by id unless useCache is false (a cached sound is shared: closing it closes it for all).
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
    // The same, always marked streamed.
    static std::shared_ptr<Sound> getMusic(const std::string& id, bool useCache = true);

    static void clearCache();
    // Polls every registered library (the stage calls this each frame).
    static void poll();
    // Drops every library and the cache (tests and shutdown).
    static void reset();
};

}  // namespace platform
