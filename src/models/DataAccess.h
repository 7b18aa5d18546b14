#pragma once
// What the resource classes need of the game data loader, seen from below: the loader (Data)
// implements it and installs itself while it exists, so the models do not depend on the readers.

#include <memory>
#include <string>

#include "platform/BitmapData.h"

namespace zentrel {

class Atlas;
class Resource;
class Scene;
struct SceneDescription;

class DataAccess {
public:
    virtual ~DataAccess() = default;

    // The image cached under key; loaded from path (the facade's own cache off) and cached
    // first when absent. Null when the file cannot be read.
    virtual std::shared_ptr<platform::BitmapData> getGraphicAsset(const std::string& key,
                                                                  const std::string& path) = 0;
    // Drops a cached asset, so the next getGraphicAsset reads the file again.
    virtual void removeAsset(const std::string& key) = 0;
    // A preloaded text (font descriptions); null when none is held under key.
    virtual const std::string* assetText(const std::string& key) = 0;
    // The game model's atlas under id, or null.
    virtual Atlas* findAtlas(int atlasID) = 0;
    // The resource under id, or null.
    virtual Resource* findResource(int ID) = 0;
    // The game model's scene under id, or null.
    virtual Scene* findScene(int ID) = 0;
    // Reads the scene's description and tile-layer files into it, the description from
    // `description` when one was read already (null: from its file now); false (with a log line
    // naming the file and the fault) when they are missing or faulty.
    virtual bool loadScene(Scene& scene, const SceneDescription* description) = 0;

    // The installed loader, or null before the first load.
    static DataAccess* current() { return installed; }
    static void install(DataAccess* access) { installed = access; }

private:
    static inline DataAccess* installed = nullptr;
};

}  // namespace zentrel
