#include "platform/Assets.h"

#include <map>

#include "platform/Log.h"

namespace platform {

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<AssetLibrary>> libraries;
    std::map<std::string, std::shared_ptr<BitmapData>> imageCache;
};

Registry& registry() {
    static Registry r;
    return r;
}

// "lib:rest" names library "lib"; an id without a prefix goes to "default".
std::pair<AssetLibrary*, std::string> resolve(const std::string& id) {
    std::string libName = "default";
    std::string symbol = id;
    size_t colon = id.find(':');
    if (colon != std::string::npos) {
        libName = id.substr(0, colon);
        symbol = id.substr(colon + 1);
    }
    auto it = registry().libraries.find(libName);
    if (it == registry().libraries.end()) return {nullptr, symbol};
    return {it->second.get(), symbol};
}

AssetLibrary* findExisting(const std::string& id, AssetType type, std::string& symbol, const char* what) {
    auto [lib, sym] = resolve(id);
    symbol = sym;
    if (!lib) {
        trace(std::string("No asset library serves the ") + what + " asset \"" + id + "\"");
        return nullptr;
    }
    if (!lib->exists(sym, type)) {
        trace(std::string("Missing ") + what + " asset \"" + id + "\"");
        return nullptr;
    }
    return lib;
}

}  // namespace

const char* assetTypeName(AssetType type) {
    switch (type) {
        case AssetType::BINARY:
            return "BINARY";
        case AssetType::FONT:
            return "FONT";
        case AssetType::IMAGE:
            return "IMAGE";
        case AssetType::MOVIE_CLIP:
            return "MOVIE_CLIP";
        case AssetType::MUSIC:
            return "MUSIC";
        case AssetType::SOUND:
            return "SOUND";
        case AssetType::TEMPLATE:
            return "TEMPLATE";
        case AssetType::TEXT:
            return "TEXT";
    }
    return "";
}

std::optional<AssetType> parseAssetType(std::string_view name) {
    static const AssetType all[] = {AssetType::BINARY,     AssetType::FONT,  AssetType::IMAGE,
                                    AssetType::MOVIE_CLIP, AssetType::MUSIC, AssetType::SOUND,
                                    AssetType::TEMPLATE,   AssetType::TEXT};
    for (AssetType t : all)
        if (name == assetTypeName(t)) return t;
    return std::nullopt;
}

bool Assets::registerLibrary(const std::string& name, std::unique_ptr<AssetLibrary> library) {
    if (!library || registry().libraries.count(name)) return false;
    library->eventCallback = [](AssetLibrary&, const std::string& event) {
        if (event == "change") clearCache();
    };
    registry().libraries.emplace(name, std::move(library));
    return true;
}

AssetLibrary* Assets::getLibrary(const std::string& name) {
    auto it = registry().libraries.find(name);
    return it == registry().libraries.end() ? nullptr : it->second.get();
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [lib, sym] = resolve(id);
    return lib && lib->exists(sym, type);
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    if (useCache) {
        auto it = registry().imageCache.find(id);
        if (it != registry().imageCache.end()) return it->second;
    }
    std::string sym;
    AssetLibrary* lib = findExisting(id, AssetType::IMAGE, sym, "image");
    if (!lib || !lib->isLocal(sym, AssetType::IMAGE)) return nullptr;
    auto bmp = lib->getBitmapData(sym);
    if (!bmp) trace("Could not read image asset \"" + id + "\"");
    if (bmp && useCache) registry().imageCache[id] = bmp;
    return bmp;
}

std::optional<Bytes> Assets::getBytes(const std::string& id) {
    std::string sym;
    AssetLibrary* lib = findExisting(id, AssetType::BINARY, sym, "bytes");
    if (!lib || !lib->isLocal(sym, AssetType::BINARY)) return std::nullopt;
    return lib->getBytes(sym);
}

std::optional<std::string> Assets::getText(const std::string& id) {
    std::string sym;
    AssetLibrary* lib = findExisting(id, AssetType::TEXT, sym, "text");
    if (!lib || !lib->isLocal(sym, AssetType::TEXT)) return std::nullopt;
    return lib->getText(sym);
}

void Assets::clearCache() {
    registry().imageCache.clear();
}

void Assets::poll() {
    for (auto& [name, lib] : registry().libraries) lib->poll();
}

void Assets::reset() {
    registry().imageCache.clear();
    registry().libraries.clear();
}

}  // namespace platform
