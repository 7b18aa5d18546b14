#include <cmath>

#include "DataFixture.h"
#include "io/MyAssets.h"
#include "io/SpriteReader.h"
#include "models/Background.h"
#include "models/Sound.h"
#include "models/Sprite.h"
#include "models/Tileset.h"

using namespace zentrel;

namespace {
template <class T>
T* as(Resource* r) {
    return dynamic_cast<T*>(r);
}
}  // namespace

TEST_F(DataFixture, EveryResourceKindIsHeldByIdAndByName) {
    Data& d = load();
    // Document order, the unaccepted element included as an empty entry.
    EXPECT_EQ(d.resources.keys(), (std::vector<int>{63, 1, 30, 40, 41, 14, 50, 51, 60}));
    EXPECT_EQ(d.resources.find(60)->get(), nullptr);
    EXPECT_TRUE(log.contains("no reader for the resource kind \"widget\""));

    auto* tileset = as<Tileset>(d.findResource(63));
    ASSERT_NE(tileset, nullptr);
    EXPECT_EQ(tileset->sID, "63,Cave");
    EXPECT_EQ(*d.resourceMap.find("Cave"), tileset);

    // A sprite and an actor type of the same name are both reachable.
    auto* sprite = as<Sprite>(d.findResource(1));
    auto* actor = as<ActorType>(d.findResource(30));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(*d.resourceMap.find("Sprite_Hero"), sprite);
    EXPECT_EQ(*d.resourceMap.find("Hero"), actor);
    EXPECT_EQ(actor->toString(), "Hero");
    EXPECT_EQ(sprite->toString(), "1,Hero");

    auto* jump = as<Sound>(d.findResource(40));
    auto* theme = as<Sound>(d.findResource(41));
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(jump->streaming);
    EXPECT_EQ(jump->atlasID, 1);
    EXPECT_EQ(jump->ext, "ogg");  // whatever the data's type says
    EXPECT_EQ(jump->assetPath(), "assets/sfx/sound-40.ogg");
    EXPECT_TRUE(theme->streaming);
    EXPECT_TRUE(theme->looping);
    EXPECT_DOUBLE_EQ(theme->panning, -0.5);
    EXPECT_DOUBLE_EQ(theme->volume, 0.8);
    EXPECT_EQ(theme->assetPath(), "assets/music/sound-41.ogg");

    auto* title = as<Font>(d.findResource(14));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isDefault);
    EXPECT_EQ(title->getHeight(), 8);
    EXPECT_EQ(title->fontScale, 1);
    EXPECT_EQ(*d.resourceMap.find("Title"), title);

    auto* sky = as<ImageBackground>(d.findResource(50));
    auto* clouds = as<ScrollingBackground>(d.findResource(51));
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(dynamic_cast<ScrollingBackground*>(sky), nullptr);
    EXPECT_EQ(sky->durations, std::vector<int>{105});  // background durations are not floored
    EXPECT_DOUBLE_EQ(sky->parallaxY, 0.25);
    EXPECT_TRUE(sky->repeats);
    EXPECT_TRUE(clouds->durations.empty());
    EXPECT_DOUBLE_EQ(clouds->xVelocity, 1.5);

    EXPECT_EQ(d.getAllActorTypes(), std::vector<ActorType*>{actor});
    EXPECT_EQ(d.getResourcesOfType<ImageBackground>().size(), 2u);  // subclasses included
    EXPECT_EQ(d.getResourcesOfType<Resource>().size(), 8u);         // the empty entry is skipped
}

TEST_F(DataFixture, SpritesAnimationsAndShapes) {
    Data& d = load();
    auto* sprite = dynamic_cast<Sprite*>(d.findResource(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 32);
    EXPECT_EQ(sprite->defaultAnimation, 1);
    ASSERT_EQ(sprite->animations.keys(), (std::vector<int>{0, 1}));
    Animation& idle = **sprite->animations.find(0);
    EXPECT_EQ(idle.animName, "Idle");
    EXPECT_EQ(idle.parentID, 1);
    EXPECT_EQ(idle.durations, (std::vector<int>{100, 100}));  // 105 floored to tens
    EXPECT_TRUE(idle.looping);
    EXPECT_TRUE(idle.sync);
    EXPECT_EQ(idle.frameCount, 2);
    EXPECT_EQ(idle.framesAcross, 2);
    // Atlas 0 is active from the start, so the frame image came from the preload table.
    ASSERT_NE(idle.imgData, nullptr);
    EXPECT_EQ(idle.imgData->width(), 64);
    EXPECT_EQ(lib->reads["assets/graphics/1x/sprite-1-0.png"], 1);

    // Simple masks: only the four-point poly.
    ASSERT_EQ(idle.simpleShapes.keys(), std::vector<int>{0});
    const HitboxDef& box = *idle.simpleShapes.find(0);
    EXPECT_EQ(box.width, 32);
    EXPECT_EQ(box.height, 32);
    EXPECT_TRUE(box.solid);
    EXPECT_EQ(box.groupID, 3);

    ASSERT_EQ(idle.physicsShapes.keys(), (std::vector<int>{0, 1, 2}));
    const FixtureDef& poly = *idle.physicsShapes.find(0);
    ASSERT_TRUE(std::holds_alternative<PolygonDef>(poly.shape));
    const auto& pv = std::get<PolygonDef>(poly.shape).vertices;
    ASSERT_EQ(pv.size(), 4u);
    EXPECT_NEAR(pv[0].x, -1.6, 1e-12);
    EXPECT_NEAR(pv[2].y, 1.6, 1e-12);
    EXPECT_DOUBLE_EQ(poly.friction, 0.5);
    EXPECT_DOUBLE_EQ(poly.density, 1);
    const FixtureDef& circle = *idle.physicsShapes.find(1);
    ASSERT_TRUE(std::holds_alternative<CircleDef>(circle.shape));
    EXPECT_NEAR(std::get<CircleDef>(circle.shape).radius, 0.8, 1e-12);
    EXPECT_TRUE(circle.isSensor);
    EXPECT_EQ(circle.groupID, -1000);
    EXPECT_DOUBLE_EQ(circle.restitution, 0.5);
    // A wireframe in an animation makes no physics shape; the fixture stays, shapeless.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(idle.physicsShapes.find(2)->shape));
    EXPECT_TRUE(log.contains("shape kind \"wireframe\" gives no physics shape"));

    Animation& walk = **sprite->animations.find(1);
    EXPECT_EQ(walk.durations, std::vector<int>{50});
    EXPECT_TRUE(walk.simpleShapes.empty());
}

TEST_F(DataFixture, TilesetTilesAndAutotiles) {
    Data& d = load();
    auto* ts = dynamic_cast<Tileset*>(d.findResource(63));
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->framesAcross, 4);
    EXPECT_EQ(ts->tileHeight, 16);
    ASSERT_EQ(ts->tiles.size(), 6u);
    EXPECT_EQ(ts->tiles[1], nullptr);
    EXPECT_EQ(ts->tiles[3], nullptr);
    EXPECT_EQ(ts->tiles[0]->durations, (std::vector<int>{100, 90, 0}));
    EXPECT_EQ(ts->tiles[0]->parent, ts);
    const Tile& grass = *ts->tiles[2];
    EXPECT_EQ(grass.metadata, "grass");
    EXPECT_EQ(grass.durations, std::vector<int>{0});  // empty text
    EXPECT_EQ(grass.collisionID, -1);
    ASSERT_NE(grass.autotileFormat, nullptr);
    EXPECT_EQ(grass.autotileFormat, GameModel::get().autotileFormats.find(1)->get());
    ASSERT_TRUE(grass.autotileMergeSet.has_value());
    EXPECT_EQ(grass.autotileMergeSet->keys(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ts->tiles[5]->autotileFormat, nullptr);  // format 9 does not exist
    EXPECT_FALSE(ts->tiles[5]->autotileMergeSet.has_value());
    ASSERT_NE(ts->pixels, nullptr);
    EXPECT_EQ(ts->pixels->width(), 64);
}

TEST_F(DataFixture, ActorTypeBodyAndBehaviourValues) {
    Data& d = load();
    auto* actor = dynamic_cast<ActorType*>(d.findResource(30));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->spriteID, 1);
    EXPECT_EQ(actor->groupID, 0);
    EXPECT_EQ(actor->bodyDef.type, BodyType::Dynamic);
    EXPECT_TRUE(actor->bodyDef.fixedRotation);
    EXPECT_TRUE(actor->bodyDef.bullet);  // "continuous"
    EXPECT_FALSE(actor->bodyDef.allowSleep);
    EXPECT_DOUBLE_EQ(actor->bodyDef.mass, 1.5);
    EXPECT_DOUBLE_EQ(actor->bodyDef.friction, 0.4);
    EXPECT_FALSE(actor->ignoreGravity);
    EXPECT_TRUE(actor->autoScale);
    EXPECT_TRUE(actor->pausable);

    // Behaviour 8 is disabled; the event script 9 is added after the snippets.
    EXPECT_EQ(actor->behaviorValues.keys(), (std::vector<std::string>{"7", "9"}));
    const BehaviorInstance& walker = *actor->behaviorValues.find("7");
    EXPECT_EQ(walker.behaviorID, 7);
    EXPECT_TRUE(walker.enabled);
    EXPECT_EQ(walker.values.get("0"), platform::Value("5"));
    const platform::Value& route = walker.values.get("2");
    ASSERT_TRUE(route.isList());
    const auto& items = *route.listRef();
    ASSERT_EQ(items.size(), 5u);  // the unknown kind is skipped
    EXPECT_TRUE(items[0].isFloat());
    EXPECT_EQ(items[0].asFloat(), 1.5);
    EXPECT_EQ(items[1], platform::Value("left"));  // kinds are case-insensitive
    EXPECT_EQ(items[2], platform::Value(true));
    ASSERT_TRUE(items[3].isList());
    EXPECT_EQ(items[3].listRef()->size(), 3u);
    EXPECT_TRUE((*items[3].listRef())[1].isNull());
    ASSERT_TRUE(items[4].isMap());
    EXPECT_EQ(items[4].mapRef()->get("k"), platform::Value("v"));
    const platform::Value& stats = walker.values.get("3");
    ASSERT_TRUE(stats.isMap());
    EXPECT_EQ(stats.mapRef()->get("hp").asFloat(), 10);
    EXPECT_EQ(stats.mapRef()->get("name"), platform::Value("Bob"));
    const BehaviorInstance& events = *actor->behaviorValues.find("9");
    EXPECT_EQ(events.behaviorID, 9);
    EXPECT_TRUE(events.values.empty());
}

TEST_F(DataFixture, BehaviourDefinitions) {
    Data& d = load();
    EXPECT_EQ(d.behaviors.keys(), (std::vector<int>{7, 9, 12}));
    const Behavior& walker = **d.behaviors.find(7);
    EXPECT_EQ(walker.name, "Walker");
    EXPECT_EQ(walker.classname, "scripts.Walker");
    EXPECT_EQ(walker.type, "actor");
    EXPECT_FALSE(walker.isEvent);
    EXPECT_TRUE(walker.enabled);
    EXPECT_EQ(walker.engine, nullptr);
    // snippets, blocks and events are skipped.
    EXPECT_EQ(walker.attributes.keys(), (std::vector<std::string>{"0", "1", "2"}));
    const Attribute& speed = *walker.attributes.find("0");
    EXPECT_EQ(speed.fieldName, "speed");
    EXPECT_EQ(speed.fullName, "Speed");
    EXPECT_EQ(speed.type, "number");
    EXPECT_EQ(speed.value, platform::Value("3"));  // kept as text
    EXPECT_FALSE(speed.hidden);
    const Attribute& label = *walker.attributes.find("1");
    EXPECT_TRUE(label.hidden);
    EXPECT_TRUE(label.value.isString());
    EXPECT_EQ(label.value.asString(), "");

    const Behavior& events = **d.behaviors.find(9);
    EXPECT_TRUE(events.isEvent);
    EXPECT_TRUE(events.attributes.find("0")->hidden);  // no "hidden" needed in an event script
    const Behavior& timer = **d.behaviors.find(12);
    EXPECT_EQ(timer.classname, "");
    EXPECT_FALSE(timer.isEvent);
    EXPECT_EQ(timer.type, "scene");
}

TEST_F(DataFixture, GameModelFromTheFixture) {
    load();
    GameModel& m = GameModel::get();
    EXPECT_EQ(m.name, "Vorrim Fixture");
    EXPECT_EQ(m.width, 864);
    EXPECT_EQ(m.actualHeight, 480);
    EXPECT_EQ(m.defaultSceneID, 10);

    std::vector<int> groupIds;
    for (const GroupDef& g : m.groups) groupIds.push_back(g.ID);
    EXPECT_EQ(groupIds, (std::vector<int>{4, 5, -2, 0, 1, 2, 3}));
    EXPECT_EQ(m.groups[0].name, "Enemies");
    EXPECT_EQ(m.groups[2].name, "Regions");
    ASSERT_EQ(GameModel::collisionMap.size(), 6u);
    EXPECT_TRUE(GameModel::collisionMap[0][4]);
    EXPECT_TRUE(GameModel::collisionMap[4][0]);
    EXPECT_TRUE(GameModel::collisionMap[5][5]);
    EXPECT_FALSE(GameModel::collisionMap[0][5]);
    EXPECT_EQ(*m.groupsCollidesWith.find(4), (std::vector<int>{0, 5}));
    EXPECT_EQ(*m.groupsCollidesWith.find(5), (std::vector<int>{4, 5, 5}));
    ASSERT_EQ(m.collisionGroups.size(), 3u);
    EXPECT_EQ(m.collisionGroups[1].group1, 4);
    EXPECT_EQ(m.collisionGroups[1].group2, 5);
    EXPECT_EQ(m.collisionGroups[2].group1, 5);
    // The one wrong-typed flag of the fixture is reported with its place.
    EXPECT_TRUE(log.contains("assets/data/game.xml line 34: boolean attribute value is not a boolean"));

    // Initial game attributes: "number" is always a Float, never an Int.
    const platform::ValueMap& a = m.gameAttributes;
    EXPECT_EQ(a.size(), 8u);  // the unknown "color" element is skipped
    EXPECT_TRUE(a.get("deaths").isFloat());
    EXPECT_FALSE(a.get("deaths").isInt());
    EXPECT_EQ(a.get("speed").asFloat(), 2.5);
    EXPECT_EQ(a.get("bonus").asFloat(), 12);
    EXPECT_EQ(a.get("player set"), platform::Value("knight"));
    EXPECT_EQ(a.get("sound on"), platform::Value(true));
    EXPECT_EQ(a.get("hard"), platform::Value(false));  // TRUE in capitals
    const auto& status = *a.get("level status").listRef();
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[0], platform::Value("open"));
    EXPECT_TRUE(status[1].isNull());
    EXPECT_EQ(status[2], platform::Value("locked"));
    EXPECT_EQ(a.get("best").mapRef()->get("2"), platform::Value("45"));
    EXPECT_FALSE(a.has("tint"));

    // Tile shapes: points × 3.1, counter-clockwise.
    const auto& tri = m.shapes.find(1)->vertices;
    ASSERT_EQ(tri.size(), 3u);
    EXPECT_TRUE(SpriteReader::CheckVertexDirection(tri));
    // The file lists (31, 62), (31, 124), (93, 124): the other way round, so reversed.
    EXPECT_NEAR(tri[0].x, 93, 1e-9);
    EXPECT_NEAR(tri[0].y, 124, 1e-9);
    EXPECT_NEAR(tri[2].x, 31, 1e-9);
    EXPECT_NEAR(tri[2].y, 62, 1e-9);
    const auto& square = m.shapes.find(0)->vertices;
    EXPECT_NEAR(square[2].x, 31, 1e-9);

    // Autotile format: corners at flags 0, 4, 5, 6 share one object; 255 has its own.
    const AutotileFormat& f = **m.autotileFormats.find(1);
    EXPECT_EQ(f.name, "Corners");
    EXPECT_EQ(f.tilesAcross, 4);
    EXPECT_EQ(f.animIndex[0], f.animIndex[5]);
    EXPECT_NE(f.animIndex[0], f.animIndex[1]);
    EXPECT_EQ(f.animIndex[1], f.animIndex[200]);  // empty entries count as one
    EXPECT_EQ(f.autotileArrayLength, 3);
    EXPECT_EQ(f.defaultAnimationIndex, 2);
    EXPECT_DOUBLE_EQ(f.animCorners[0]->br.x, 8);

    // Atlases and scenes.
    EXPECT_EQ(m.atlases.keys(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE((*m.atlases.find(0))->active);
    EXPECT_EQ((*m.atlases.find(0))->members, (std::vector<int>{1, 63, 14, 30}));
    EXPECT_FALSE((*m.atlases.find(1))->active);  // allScenes false: start not consulted
    EXPECT_TRUE((*m.atlases.find(2))->active);   // no allScenes: start decides
    EXPECT_EQ((*m.atlases.find(2))->members, std::vector<int>{50});
    EXPECT_FALSE((*m.atlases.find(3))->active);
    EXPECT_EQ(m.scenes.keys(), (std::vector<int>{10, 24, 53}));
    EXPECT_EQ((*m.scenes.find(53))->name, "level select");
}

TEST_F(DataFixture, XmlTreesAreReleasedAfterStartUp) {
    Data& d = load();
    EXPECT_FALSE(d.gameXML.valid());
    EXPECT_FALSE(d.resourceListXML.valid());
    EXPECT_FALSE(d.sceneListXML.valid());
    EXPECT_FALSE(d.behaviorListXML.valid());
    EXPECT_FALSE(d.scenesXML.has_value());
}

TEST_F(DataFixture, ManifestPreloadsIntoTheAssetTable) {
    Data& d = load();
    // The manifest's 284 keys, the strips of the cave tileset's animated tile and autotile
    // ("63-0.png", "63-2.png", absent from the fixture), then the sky background's frame, all
    // loaded with their active atlases.
    EXPECT_EQ(d.resourceAssets.size(), 287u);
    EXPECT_NE(d.resourceAssets.find("63-0.png"), nullptr);
    EXPECT_NE(d.resourceAssets.find("63-2.png"), nullptr);
    EXPECT_EQ(d.resourceAssets.keys().back(), "50-0.png");
    EXPECT_TRUE(std::holds_alternative<std::string>(*d.resourceAssets.find("14.fnt")));
    auto* page = std::get_if<std::shared_ptr<platform::BitmapData>>(d.resourceAssets.find("14.png"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ((*page)->width(), 16);
    // Files the fixture does not have are stored empty and logged by the facade.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*d.resourceAssets.find("13-0.png")));
    EXPECT_TRUE(log.contains("assets/graphics/1x/sprite-13-0.png"));
    EXPECT_FALSE(d.resourceAssets.has("1-3.png"));
}

TEST_F(DataFixture, GraphicAssetCacheAndAtlasSwitching) {
    Data& d = load();
    auto* sprite = dynamic_cast<Sprite*>(d.findResource(1));
    Animation& idle = **sprite->animations.find(0);
    auto preloaded = idle.imgData;
    // A preloaded key is served without reading the path again.
    EXPECT_EQ(d.getGraphicAsset("1-0.png", "assets/graphics/1x/sprite-1-0.png"), preloaded);
    EXPECT_EQ(lib->reads["assets/graphics/1x/sprite-1-0.png"], 1);

    d.unloadAtlas(0);
    EXPECT_TRUE(log.contains("Unload Atlas: 0"));
    EXPECT_FALSE((*GameModel::get().atlases.find(0))->active);
    EXPECT_FALSE(d.resourceAssets.has("1-0.png"));
    ASSERT_NE(idle.imgData, nullptr);
    EXPECT_EQ(idle.imgData->width(), 2);  // blank framesAcross × framesDown placeholder
    EXPECT_EQ(idle.imgData->height(), 1);
    auto* title = dynamic_cast<Font*>(d.findResource(14));
    EXPECT_EQ(title->font, Font::defaultFont);

    log.clear();
    d.unloadAtlas(0);  // already inactive: only the log line
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Unload Atlas: 0"});

    d.loadAtlas(0);
    EXPECT_TRUE(idle.imgData != preloaded && idle.imgData->width() == 64);
    EXPECT_EQ(lib->reads["assets/graphics/1x/sprite-1-0.png"], 2);  // read again from its path
    EXPECT_EQ(title->getHeight(), 8);
    d.loadAtlas(0);
    EXPECT_EQ(lib->reads["assets/graphics/1x/sprite-1-0.png"], 2);

    // Atlas 1 names resource 99, which does not exist: the others load, 99 is skipped.
    d.loadAtlas(1);
    EXPECT_TRUE((*GameModel::get().atlases.find(1))->active);
    log.clear();
    d.loadAtlas(77);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Load Atlas: 77"});
}

TEST_F(DataFixture, InactiveAtlasDefersImagesButNotFonts) {
    Data& d = load();
    auto* clouds = dynamic_cast<ScrollingBackground*>(d.findResource(51));
    EXPECT_EQ(clouds->img, nullptr);  // atlas 3 is not active
    EXPECT_FALSE(clouds->isAtlasActive());
    auto* sky = dynamic_cast<ImageBackground*>(d.findResource(50));
    ASSERT_NE(sky->img, nullptr);
    EXPECT_EQ(sky->img->width(), 8);
    Resource orphan(5, "Orphan", 42);
    EXPECT_FALSE(orphan.isAtlasActive());
}

// A font loads its own glyphs when it is built, whatever its atlas; unloaded, it draws with the
// default font's.
TEST_F(DataFixture, FontInAnInactiveAtlasHasItsOwnGlyphsUntilUnloaded) {
    setFile("assets/data/resources.xml",
            R"(<resources><font id="14" name="Title" atlasID="3"/></resources>)");
    Font defaultFont(-1, 0, "", true);
    Data& d = load();
    auto* title = dynamic_cast<Font*>(d.findResource(14));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isAtlasActive());
    EXPECT_NE(title->font, Font::defaultFont);
    EXPECT_EQ(title->getHeight(), 8);
    title->setLetterSpacing(2.9);
    EXPECT_EQ(title->letterSpacing, 2);
    title->unloadGraphics();
    EXPECT_EQ(title->font, Font::defaultFont);
    EXPECT_EQ(title->getHeight(), defaultFont.getHeight());
    EXPECT_EQ(title->letterSpacing, 0);
    EXPECT_FALSE(d.resourceAssets.has("14.png"));
    EXPECT_TRUE(d.resourceAssets.has("14.fnt"));  // the description stays for the next load
}

TEST_F(DataFixture, GetDuringLoadReturnsTheObjectBeingLoaded) {
    struct Probe : AssetLoader {
        Data* seen = nullptr;
        int scenes = 0;
        void loadResources(AssetTable&) override { seen = &Data::get(); }
        void loadScenes(SceneNameTable& t) override {
            t.set(1, "one");
            scenes = static_cast<int>(Data::get().scenesXML->size());
        }
    };
    Probe* probe = nullptr;
    std::string askedFor;
    Data::createLoader = [&](const std::string& name) -> std::unique_ptr<AssetLoader> {
        askedFor = name;
        auto p = std::make_unique<Probe>();
        probe = p.get();
        return p;
    };
    Data& d = Data::get();
    EXPECT_EQ(askedFor, "scripts.MyAssets");
    EXPECT_EQ(probe->seen, &d);
    EXPECT_EQ(probe->scenes, 1);
    EXPECT_EQ(Data::theLoader(), probe);
    EXPECT_EQ(&Data::get(), &d);
    // The game model was built while the resources were read (the first atlas lookup).
    EXPECT_NE(GameModel::instance(), nullptr);
    EXPECT_FALSE(d.gameXML.valid());
}

// Tables keep document order; a later element with the same key replaces the earlier one in its place.
TEST_F(DataFixture, DuplicatesKeepTheLaterEntryInItsPlace) {
    const std::string sound = R"( stream="true" loop="false" pan="0" volume="1" type="OGG"/>)";
    setFile("assets/data/resources.xml",
            "<r><sound id=\"3\" name=\"A\"" + sound + "<sound id=\"4\" name=\"Same\"" + sound +
                "<music id=\"3\" name=\"B\"" + sound + "<sound id=\"5\" name=\"Same\"" + sound + "</r>");
    setFile(
        "assets/data/behaviors.xml",
        R"(<b><d id="1" name="first" type="actor"/><d id="2" name="x" type="actor"/><d id="1" name="second" type="scene"/></b>)");
    setFile("assets/data/scenes.xml",
            R"(<s><c id="4" name="a"/><c id="2" name="b"/><c id="4" name="c"/></s>)");
    Data& d = load();
    EXPECT_EQ(d.resources.keys(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(d.findResource(3)->name, "B");
    EXPECT_EQ(*d.resourceMap.find("Same"), d.findResource(5));
    EXPECT_EQ(d.resourceMap.keys(), (std::vector<std::string>{"B", "Same"}));
    EXPECT_EQ(d.behaviors.keys(), (std::vector<int>{1, 2}));
    EXPECT_EQ((*d.behaviors.find(1))->name, "second");
    GameModel& m = GameModel::get();
    EXPECT_EQ(m.scenes.keys(), (std::vector<int>{4, 2}));
    EXPECT_EQ((*m.scenes.find(4))->name, "c");
}

namespace {
// A loader whose progress hook records the reports; started the way Data::get starts one.
struct RecordingData : Data {
    std::vector<int> seen;
    void updatePreloader(int progress) override { seen.push_back(progress); }
    static RecordingData& start() {
        auto* d = new RecordingData();
        theInstance.reset(d);
        DataAccess::install(d);
        d->loader = std::make_unique<MyAssets>();
        d->loadAll();
        return *d;
    }
};
}  // namespace

TEST_F(DataFixture, ProgressReportsOfTheLoadAndTheManifest) {
    RecordingData& d = RecordingData::start();
    const std::vector<int>& p = d.seen;
    ASSERT_EQ(p.size(), 1u + 1 + 69 + 1 + 1 + 104 + 1);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[1], 15);
    EXPECT_EQ(p[2], 15);   // after sprite 1's sixth frame strip
    EXPECT_EQ(p[70], 38);  // after sprite 195
    EXPECT_EQ(p[71], 65);
    EXPECT_EQ(p[72], 90);
    EXPECT_EQ(p[73], 90);   // first scene
    EXPECT_EQ(p[176], 99);  // last scene
    EXPECT_EQ(p[177], 100);
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
}

// A tool or test may exit with its data still loaded: the sprites' animations then go with the
// loader at exit and must not reach anything destroyed before them (the sanitizer build reports
// any such use, and the child then exits with its error code).
TEST_F(DataFixture, ExitingWithDataLoadedIsClean) {
    EXPECT_EXIT(
        {
            load();
            // The fixture's looping animation is listed, so its removal at exit is exercised.
            std::exit(Animation::allAnimations().empty() ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
