#pragma once
// The game data loader: reads the four data files once at start-up and keeps the resources,
// the behaviour definitions and the preloaded images for the whole run.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/AbstractReader.h"
#include "io/AssetLoader.h"
#include "io/XmlView.h"
#include "models/Behavior.h"
#include "models/DataAccess.h"
#include "models/OrderedTable.h"
#include "models/Resource.h"

namespace zentrel {

class ActorType;

// A data file that is missing or is not an XML document: start-up cannot go on.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Data : public DataAccess {
public:
    static constexpr const char* GAME_FILE = "assets/data/game.xml";
    static constexpr const char* RESOURCE_FILE = "assets/data/resources.xml";
    static constexpr const char* SCENE_FILE = "assets/data/scenes.xml";
    static constexpr const char* BEHAVIOR_FILE = "assets/data/behaviors.xml";
    static constexpr const char* EMPTY_GAME_MESSAGE =
        "Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file).";

    // The first call creates the loader, makes the project manifest and loads everything; later
    // calls (also those made while loading) return the same object. Raises XmlError for a
    // missing required attribute or element and for an empty game file, DataError for a data
    // file that is missing or not XML.
    static Data& get();
    // The loaded data, or null before the first get.
    static Data* instance() { return theInstance.get(); }
    static AssetLoader* theLoader() { return theInstance ? theInstance->loader.get() : nullptr; }
    // Drops the data and the game model (tests; the game never reloads).
    static void reset();
    // Makes the manifest by its registered class name ("scripts.MyAssets"); the script class
    // registry takes this over. Null means no such class.
    static inline std::function<std::unique_ptr<AssetLoader>(const std::string& className)> createLoader;

    ~Data() override;

    // Progress hook (0 to 100); nothing observes it.
    virtual void updatePreloader(int progress) {}
    virtual void loadAll();
    virtual void loadReaders();
    virtual void loadBehaviors();
    virtual void loadResources();
    virtual void readResourceXML(const XmlView& list);
    // The first reader that accepts the type builds the resource; null when none accepts.
    virtual std::unique_ptr<Resource> readResource(int ID, int atlasID, const std::string& type,
                                                   const std::string& name, const XmlView& xml);
    template <class T>
    std::vector<T*> getResourcesOfType() const {
        std::vector<T*> out;
        for (const auto& [id, res] : resources)
            if (T* t = dynamic_cast<T*>(res.get())) out.push_back(t);
        return out;
    }
    std::vector<ActorType*> getAllActorTypes() const;
    virtual void loadAtlas(int atlasID);
    virtual void unloadAtlas(int atlasID);

    // DataAccess
    std::shared_ptr<platform::BitmapData> getGraphicAsset(const std::string& key,
                                                          const std::string& path) override;
    void removeAsset(const std::string& key) override;
    const std::string* assetText(const std::string& key) override;
    Atlas* findAtlas(int atlasID) override;
    Resource* findResource(int ID) override;
    Scene* findScene(int ID) override;
    bool loadScene(Scene& scene, const SceneDescription* description) override;

    std::unique_ptr<AssetLoader> loader;
    std::vector<std::unique_ptr<AbstractReader>> readers;
    // Roots of the four files; each is cleared once read (invalid views).
    XmlView gameXML;
    XmlView resourceListXML;
    XmlView sceneListXML;
    XmlView behaviorListXML;
    std::optional<SceneNameTable> scenesXML;                 // registered by the manifest; nothing reads it
    OrderedTable<int, std::unique_ptr<Resource>> resources;  // an entry may be null
    OrderedTable<std::string, Resource*> resourceMap;        // sprites under "Sprite_" + name
    AssetTable resourceAssets;                               // preloads and the image cache
    OrderedTable<int, std::unique_ptr<Behavior>> behaviors;  // definitions by behaviour id

protected:
    // Reads "assets/data/game.xml" (not parsed yet).
    Data();
    static inline std::unique_ptr<Data> theInstance;

private:
    static XmlView readXml(const char* file);
};

}  // namespace zentrel
