/*
 * Owns the game's loaded data behind a single instance created on the first get(). Loading parses
 * four XML files, registers the readers, builds behaviours, then assets and resources, and finally
 * the scene names, reporting progress between the steps. Resources are owned by a table keyed by
 * id, and a second table finds them by name through plain pointers. Atlases and scenes are looked
 * up in the game model, and switching an atlas on or off loads or unloads the graphics of its
 * member resources.
 */
#include "io/Data.h"

#include "io/ActorTypeReader.h"
#include "io/BackgroundReader.h"
#include "io/BehaviorReader.h"
#include "io/FontReader.h"
#include "io/GameModel.h"
#include "io/MyAssets.h"
#include "io/NumberParse.h"
#include "io/SceneReader.h"
#include "io/SoundReader.h"
#include "io/SpriteReader.h"
#include "io/TilesetReader.h"
#include "models/Sprite.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace zentrel {

namespace {
// A createLoader hook, when set, takes over completely: its result is used even if null, and the
// built-in manifest is not tried.
std::unique_ptr<AssetLoader> makeLoader(const std::string& className) {
    if (Data::createLoader) return Data::createLoader(className);
    if (className == "scripts.MyAssets") return std::make_unique<MyAssets>();
    return nullptr;
}
}  // namespace

Data& Data::get() {
    if (theInstance) return *theInstance;
    theInstance.reset(new Data());
    // The instance is stored and installed before loadAll runs, so code that calls get() or uses
    // DataAccess during loading reaches this same object instead of starting a second load.
    DataAccess::install(theInstance.get());
    const std::string manifest = "scripts.MyAssets";
    theInstance->loader = makeLoader(manifest);
    if (!theInstance->loader) {
        platform::trace("Could not create the project manifest " + manifest);
        throw DataError("Could not create the project manifest " + manifest);
    }
    theInstance->loadAll();
    return *theInstance;
}

void Data::reset() {
    // The game model goes first, while the data it was built from still exists.
    GameModel::reset();
    theInstance.reset();
}

Data::Data() {
    std::optional<std::string> text = platform::Assets::getText(GAME_FILE);
    // Only a file that is present but empty fails here. A missing one passes and is reported by
    // readXml when loadAll starts.
    if (text && text->empty()) {
        platform::trace(std::string(GAME_FILE) + ": the file is empty");
        throw XmlError(EMPTY_GAME_MESSAGE);
    }
}

Data::~Data() {
    // The check keeps a dying instance from clearing an access point that another object has since
    // taken over.
    if (DataAccess::current() == this) DataAccess::install(nullptr);
}

XmlView Data::readXml(const char* file) {
    std::optional<std::string> text = platform::Assets::getText(file);
    if (!text) {
        platform::trace(std::string(file) + ": the data file cannot be read");
        throw DataError(std::string("Could not load ") + file);
    }
    std::shared_ptr<XmlDocument> doc = XmlDocument::parse(*text, file);
    // An unreadable file and an unparsable one both end in DataError, so a returned view always
    // comes from a parsed document.
    if (!doc) throw DataError(std::string(file) + " is not a valid XML document");
    return doc->root();
}

void Data::loadAll() {
    // All four files are parsed before anything is built: the game model is built from gameXML
    // on its first use, which may come while the resources are read.
    gameXML = readXml(GAME_FILE);
    resourceListXML = readXml(RESOURCE_FILE);
    sceneListXML = readXml(SCENE_FILE);
    behaviorListXML = readXml(BEHAVIOR_FILE);
    updatePreloader(5);
    loadReaders();
    loadBehaviors();
    updatePreloader(15);
    loadResources();
    updatePreloader(90);
    // The table is created only now, so scenesXML is empty until the resources have been read.
    scenesXML.emplace();
    loader->loadScenes(*scenesXML);
    updatePreloader(100);
    // The resource and behaviour lists are dropped once built from, while gameXML and sceneListXML
    // are kept.
    resourceListXML = XmlView();
    behaviorListXML = XmlView();
}

void Data::loadReaders() {
    readers.clear();
    // readResource asks the readers in this order and the first to accept a type handles it, so
    // the order would matter if two accepted the same name.
    readers.push_back(std::make_unique<BackgroundReader>());
    readers.push_back(std::make_unique<SoundReader>());
    readers.push_back(std::make_unique<TilesetReader>());
    readers.push_back(std::make_unique<ActorTypeReader>());
    readers.push_back(std::make_unique<SpriteReader>());
    readers.push_back(std::make_unique<FontReader>());
}

void Data::loadBehaviors() {
    behaviors.clear();
    for (const XmlView& e : behaviorListXML.children()) {
        int id = e.intAttr("id");
        behaviors.set(id, BehaviorReader::readBehavior(e));
    }
}

void Data::loadResources() {
    resourceAssets.clear();
    // Preloaded assets go in before any resource is read, so a getGraphicAsset call made during
    // reading can already find them.
    loader->loadResources(resourceAssets);
    updatePreloader(65);
    readResourceXML(resourceListXML);
    resourceMap.clear();
    for (auto& [id, res] : resources) {
        if (!res) continue;
        // The prefix keeps sprites apart from other resources of the same name: a sprite called
        // Hero is stored as "Sprite_Hero", leaving "Hero" for, say, an actor type. The map does
        // not own what it points to, so its entries are valid only while resources holds them.
        if (dynamic_cast<Sprite*>(res.get()))
            resourceMap.set("Sprite_" + res->name, res.get());
        else
            resourceMap.set(res->name, res.get());
    }
}

void Data::readResourceXML(const XmlView& list) {
    resources.clear();
    for (const XmlView& e : list.children()) {
        int atlasID = e.has("atlasID") ? e.intAttr("atlasID") : 0;
        int id = e.intAttr("id");
        std::string type = e.name();
        std::string name = e.attr("name");
        std::unique_ptr<Resource> res = readResource(id, atlasID, type, name, e);
        if (!res)
            platform::trace(e.where() + ": no reader for the resource kind \"" + type + "\" (id " +
                            std::to_string(id) + ")");
        // An element without a reader still gets an entry, holding null. Loops over resources must
        // therefore test the pointer, as loadResources does.
        resources.set(id, std::move(res));
    }
}

std::unique_ptr<Resource> Data::readResource(int ID, int atlasID, const std::string& type,
                                             const std::string& name, const XmlView& xml) {
    for (auto& reader : readers)
        if (reader->accepts(type)) return reader->read(ID, atlasID, type, name, xml);
    return nullptr;
}

std::vector<ActorType*> Data::getAllActorTypes() const {
    return getResourcesOfType<ActorType>();
}

std::shared_ptr<platform::BitmapData> Data::getGraphicAsset(const std::string& key, const std::string& path) {
    // A hit needs a non-null image; an entry holding text or nothing counts as a miss and is
    // overwritten by the load below.
    if (AssetValue* v = resourceAssets.find(key)) {
        if (auto* img = std::get_if<std::shared_ptr<platform::BitmapData>>(v); img && *img) return *img;
    }
    // The table is the cache, so the facade keeps no copy of its own.
    std::shared_ptr<platform::BitmapData> img = platform::Assets::getBitmapData(path, false);
    // A failed load is stored as null, which the test above treats as a miss, so the next call
    // tries the path again.
    resourceAssets.set(key, img);
    return img;
}

void Data::removeAsset(const std::string& key) {
    resourceAssets.remove(key);
}

const std::string* Data::assetText(const std::string& key) {
    AssetValue* v = resourceAssets.find(key);
    // Returns null both for an absent key and for an entry that is not text. The pointer refers
    // into the asset table, so it must not be kept past a change to that entry.
    return v ? std::get_if<std::string>(v) : nullptr;
}

Atlas* Data::findAtlas(int atlasID) {
    // GameModel::get() may build the model on first use, which needs gameXML to be parsed already.
    auto* a = GameModel::get().atlases.find(atlasID);
    return a ? a->get() : nullptr;
}

Resource* Data::findResource(int ID) {
    auto* r = resources.find(ID);
    return r ? r->get() : nullptr;
}

Scene* Data::findScene(int ID) {
    auto* s = GameModel::get().scenes.find(ID);
    return s ? s->get() : nullptr;
}

bool Data::loadScene(Scene& scene, const SceneDescription* description) {
    // Without a description the reader is left to find the scene's data itself.
    return description ? SceneReader(scene).load(*description) : SceneReader(scene).load();
}

void Data::loadAtlas(int atlasID) {
    platform::trace("Load Atlas: " + std::to_string(atlasID));
    Atlas* atlas = findAtlas(atlasID);
    // The active flag makes repeated calls harmless: a second load returns here without touching
    // the members, and an unknown atlas is only traced.
    if (!atlas || atlas->active) return;
    atlas->active = true;
    for (int id : atlas->members)
        if (Resource* r = findResource(id)) r->loadGraphics();
}

void Data::unloadAtlas(int atlasID) {
    platform::trace("Unload Atlas: " + std::to_string(atlasID));
    Atlas* atlas = findAtlas(atlasID);
    if (!atlas || !atlas->active) return;
    atlas->active = false;
    // Member ids with no resource behind them, or with a null entry, are skipped, as in loadAtlas.
    for (int id : atlas->members)
        if (Resource* r = findResource(id)) r->unloadGraphics();
}

}  // namespace zentrel
