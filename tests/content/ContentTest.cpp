// The game's own data in assets/: it loads through the real readers without a complaint, the
// title scene has its layers, every preloaded file is there, the game folder's manifest lists the
// files, and the game starts on it. The pipeline that makes it is tested in BuildContentTest.cpp.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../fixtures/FixtureLibrary.h"
#include "ScratchFolder.h"
#include "core/DefaultAssetLibrary.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/FontBuilder.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "io/MyAssets.h"
#include "models/Background.h"
#include "models/EngineConfig.h"
#include "models/Font.h"
#include "models/Scene.h"
#include "models/Sound.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using namespace zentrel;
using contenttest::ASSETS;
using contenttest::readAll;
using contenttest::Scratch;
using contenttest::SOURCE;
using contenttest::tree;

namespace {

// The start-up load over the checkout's assets/, as the engine does it.
class GameData : public ::testing::Test {
protected:
    void SetUp() override {
        Data::reset();
        fixtures::installLibrary(SOURCE);
        FontBuilder::install();
        EngineConfig::NO_PHYSICS = false;
        EngineConfig::IMG_BASE = "1x";
    }
    void TearDown() override {
        Data::reset();
        Font::builder = nullptr;
        Font::defaultFont = nullptr;
        platform::Assets::reset();
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
};

}  // namespace

TEST_F(GameData, LoadsThroughTheRealReadersWithoutALogLine) {
    platform::LogCapture log;
    Font defaultFont(-1, 0, "", true);
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    ASSERT_TRUE(model.scenes.find(model.defaultSceneID));
    for (auto& [id, scene] : model.scenes) {
        SCOPED_TRACE("scene " + std::to_string(id));
        EXPECT_TRUE(scene->load());
    }
    EXPECT_TRUE(log.texts().empty()) << joined(log.texts());

    // Every resource was built by its reader; fonts have their own glyphs, not the fallback.
    for (const auto& [id, res] : data.resources) EXPECT_TRUE(res) << "resource " << id;
    ASSERT_TRUE(Font::defaultFont);
    for (Font* f : data.getResourcesOfType<Font>()) {
        SCOPED_TRACE(f->sID);
        ASSERT_TRUE(f->font);
        EXPECT_NE(f->font, Font::defaultFont);
        EXPECT_GE(f->getHeight(), 7) << "the letters are 7 pixels high";
    }
    EXPECT_FALSE(data.getResourcesOfType<Font>().empty());
}

TEST_F(GameData, EveryPreloadIsThereAndOfItsKind) {
    Data& data = Data::get();
    size_t count = 0;
    for (const PreloadResource& r : MyAssets::preloads()) {
        const std::string id = std::to_string(r.id);
        std::vector<std::string> images;
        if (r.kind == PreloadKind::Sprite)
            for (int a : r.animations) images.push_back(id + "-" + std::to_string(a) + ".png");
        else
            images.push_back(id + ".png");
        for (const std::string& key : images) {
            const AssetValue* v = data.resourceAssets.find(key);
            ASSERT_TRUE(v) << key;
            auto* img = std::get_if<std::shared_ptr<platform::BitmapData>>(v);
            ASSERT_TRUE(img && *img) << key << " is not an image";
            EXPECT_GT((*img)->width(), 0) << key;
            ++count;
        }
        if (r.kind == PreloadKind::Font) {
            const std::string* text = data.assetText(id + ".fnt");
            ASSERT_TRUE(text) << id << ".fnt";
            EXPECT_NE(text->find("<char "), std::string::npos) << id << ".fnt has no glyphs";
            ++count;
        }
    }
    EXPECT_EQ(count, 284u);
}

TEST_F(GameData, TheTitleSceneHasABackgroundAndATileLayerOfTheGamesOwnArt) {
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    auto* found = model.scenes.find(10);
    ASSERT_TRUE(found && *found);
    Scene& scene = **found;
    EXPECT_EQ(scene.name, "title yo");
    ASSERT_TRUE(scene.load());
    // The continue behaviour leads to the intro page; the intro's actors stand in the scene.
    const BehaviorInstance* next = scene.behaviorValues.find("32");
    ASSERT_TRUE(next);
    const auto* continueDef = data.behaviors.find(32);
    ASSERT_TRUE(continueDef && *continueDef);
    std::string newScene;
    for (const auto& [key, attr] : (*continueDef)->attributes)
        if (attr.fullName == "new scene" && next->values.find(key))
            newScene = next->values.find(key)->toString();
    EXPECT_EQ(newScene, "99");
    int intro = 0;
    for (const auto& [aid, actor] : scene.actors) intro += actor.actorID == 186 ? 1 : 0;
    EXPECT_GT(intro, 0);
    EXPECT_EQ(scene.sceneWidth, MyAssets::stageWidth);
    EXPECT_EQ(scene.sceneHeight, MyAssets::stageHeight);
    EXPECT_TRUE(scene.colorBackground);

    const LayerDef* back = nullptr;
    const LayerDef* tiles = nullptr;
    for (const LayerDef& l : scene.layers) (l.kind == LayerDef::Kind::Background ? back : tiles) = &l;
    ASSERT_TRUE(back);
    ASSERT_TRUE(tiles);
    EXPECT_GT(back->order, tiles->order) << "the background is behind the tiles";

    auto* bg = dynamic_cast<ImageBackground*>(data.findResource(back->resourceID));
    ASSERT_TRUE(bg) << "layer " << back->name << " names no image background";
    ASSERT_TRUE(bg->img);
    EXPECT_GT(bg->img->width(), 1);

    ASSERT_TRUE(tiles->tiles);
    size_t filled = 0, solid = 0;
    std::set<int> kinds;
    for (size_t i = 0; i < tiles->tiles->cells.size(); ++i) {
        const TileCell& c = tiles->tiles->cells[i];
        if (!c.tile) continue;
        ++filled;
        kinds.insert(c.tileID);
        solid += tiles->tiles->solid[i];
        EXPECT_TRUE(dynamic_cast<Tileset*>(data.findResource(c.tilesetID)));
    }
    EXPECT_GT(filled, 100u);
    EXPECT_GT(solid, 0u);
    EXPECT_GE(kinds.size(), 8u) << "the scene uses most of its tileset";
    // The tileset image is the game's art, not a stand-in square.
    auto* ts = dynamic_cast<Tileset*>(data.findResource(tiles->tiles->cells[0].tilesetID));
    ASSERT_TRUE(ts);
    auto sheet = data.getGraphicAsset(std::to_string(ts->ID) + ".png", "");
    ASSERT_TRUE(sheet);
    std::set<uint32_t> colours(sheet->pixels().begin(), sheet->pixels().end());
    EXPECT_GT(colours.size(), 10u);

    // The glowing crystals are animated tiles; each has its frame strip, frames side by side.
    ASSERT_FALSE(scene.animatedTiles.empty());
    for (const Tile* t : scene.animatedTiles) {
        const std::string strip = "assets/graphics/1x/tileset-" + std::to_string(t->parent->ID) + "-" +
                                  std::to_string(t->tileID) + ".png";
        auto image = data.getGraphicAsset(strip, strip);
        ASSERT_TRUE(image) << strip;
        EXPECT_EQ(image->width(), t->parent->tileWidth * static_cast<int>(t->durations.size())) << strip;
        EXPECT_EQ(image->height(), t->parent->tileHeight) << strip;
    }
}

TEST_F(GameData, TheActorTypesTheScriptsNameHaveTheirAnimationsAndFlags) {
    Data& data = Data::get();
    struct Case {
        int type;
        int group;
        bool pausable;
        std::vector<std::string> animations;
    };
    const Case cases[] = {
        {0, 4, true, {"rage"}},
        {12,
         5,
         true,
         {"1", "2", "3", "4", "5", "6", "scared left", "scared right", "shaken left", "shaken right",
          "crushed right", "crushed left", "gone"}},
        {16, 6, true, {"maw", "dread skull 2", "unspawn"}},
        {165, 6, true, {"dread skull 2", "unspawn"}},
        {74, 7, false, {}},
        {76, 10, false, {"arrow point", "arrow place", "arrow teleport"}},
        {112, 7, true, {"spawn", "warp", "close"}},
        {125,
         5,
         true,
         {"left", "right", "1", "2", "3", "4", "5", "6", "walk left", "walk right", "scared left",
          "scared right", "crushed", "shoot left", "shoot right", "shoot up left", "shoot up right",
          "shoot down"}},
        {131, 7, true, {"active"}},
        {133, 11, true, {}},
        {135, 7, true, {}},
        {137, 7, true, {}},
        {139, 9, true, {"boom"}},
        {167, 9, true, {"boom"}},
        {169, 5, true, {"regular"}},
        {173, 9, true, {"red"}},
        {29, 8, true, {"rock", "rock control"}},
        {35, 8, true, {"tall rock", "tall rock control"}},
        {43, 8, true, {"long rock", "long rock control"}},
        {47, 7, true, {"usable", "finished", "0", "1", "9"}},
        {149, 10, false, {"1", "2", "3"}},
        {157, 10, false, {"1", "2", "3", "1c", "2c", "3c"}},
        {188,
         5,
         true,
         {"stand left", "walk left", "walk right", "crushed right", "crushed left", "gone", "devoured", "stand right"}},
        {184,
         5,
         true,
         {"up move", "up idle", "down move", "down idle", "left move", "left idle", "right move",
          "right idle", "crushed right", "crushed left", "gone", "devoured"}},
        {143, 7, true, {}},
        {194, 7, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("actor type " + std::to_string(c.type));
        auto* type = dynamic_cast<ActorType*>(data.findResource(c.type));
        ASSERT_TRUE(type);
        EXPECT_EQ(type->spriteID, c.type + 1) << "actor type N draws sprite N + 1";
        EXPECT_EQ(type->groupID, c.group);
        EXPECT_EQ(type->pausable, c.pausable);
        auto* sprite = dynamic_cast<Sprite*>(data.findResource(type->spriteID));
        ASSERT_TRUE(sprite);
        std::set<std::string> names;
        for (const auto& [id, anim] : sprite->animations) names.insert(anim->animName);
        for (const std::string& n : c.animations)
            EXPECT_TRUE(names.count(n)) << "no animation \"" << n << "\"";
        // Its event script is in the table of classes under the id the convention gives.
        auto* events = type->behaviorValues.find(std::to_string(1000 + c.type));
        ASSERT_TRUE(events);
        auto* def = data.behaviors.find(1000 + c.type);
        ASSERT_TRUE(def && *def);
        EXPECT_EQ((*def)->classname, "scripts.ActorEvents_" + std::to_string(c.type));
    }
    // The trap is not red until a script makes it so.
    auto* trap = dynamic_cast<Sprite*>(data.findResource(174));
    ASSERT_TRUE(trap);
    EXPECT_NE((*trap->animations.find(trap->defaultAnimation))->animName, "red");

    // Shots and traps meet the skin and the ground; intruders and boulders stand on the ground;
    // the sight probes stop at the ground and touch the skins.
    const auto& collides = GameModel::get().collisionMap;
    ASSERT_GT(collides.size(), 11u);
    for (auto [a, b] : {std::pair{9, 6}, std::pair{9, 1}, std::pair{5, 1}, std::pair{8, 1}, std::pair{8, 5},
                        std::pair{11, 1}, std::pair{11, 6}})
        EXPECT_TRUE(collides[static_cast<size_t>(a)][static_cast<size_t>(b)]) << a << " and " << b;
    EXPECT_FALSE(collides[4][1]) << "the Vorrim's leading actor moves through the ground";
    // Every kind of intruder is counted off when it leaves the scene.
    for (int intruder : {12, 125, 184, 188}) {
        auto* type = dynamic_cast<ActorType*>(data.findResource(intruder));
        ASSERT_TRUE(type);
        EXPECT_TRUE(type->behaviorValues.find("119"))
            << "actor type " << intruder << " lacks the fall-out counter";
    }

    // The animations a type's behaviours name are its sprite's: the guard's patrol, the drone's
    // wandering and their deaths.
    const std::map<int, std::set<std::string>> naming = {
        {53, {"right ani", "left ani", "initial"}},
        {15,
         {"Up (move)", "Up (idle)", "Down (move)", "Down (idle)", "Left (move)", "Left (idle)",
          "Right (move)", "Right (idle)"}},
        {21, {"death"}},
    };
    for (int typeID : {184, 188}) {
        auto* type = dynamic_cast<ActorType*>(data.findResource(typeID));
        ASSERT_TRUE(type);
        auto* sprite = dynamic_cast<Sprite*>(data.findResource(type->spriteID));
        ASSERT_TRUE(sprite);
        std::set<std::string> animations;
        for (const auto& [id, anim] : sprite->animations) animations.insert(anim->animName);
        size_t named = 0;
        for (const auto& [behaviorID, attributes] : naming) {
            const auto* given = type->behaviorValues.find(std::to_string(behaviorID));
            const auto* def = data.behaviors.find(behaviorID);
            if (!given || !def || !*def) continue;
            for (const auto& [key, attr] : (*def)->attributes) {
                const platform::Value* v = given->values.find(key);
                if (!v || !attributes.count(attr.fullName)) continue;
                ++named;
                EXPECT_TRUE(animations.count(v->toString()))
                    << "actor type " << typeID << ": \"" << attr.fullName << "\" names \"" << v->toString()
                    << "\", which its sprite lacks";
            }
        }
        EXPECT_EQ(named, typeID == 184 ? 9u : 4u) << "actor type " << typeID;
    }
    // The ember and the veil touch nothing: no shape that is not a sensor.
    for (int effect : {143, 194}) {
        auto* sprite = dynamic_cast<Sprite*>(data.findResource(effect + 1));
        ASSERT_TRUE(sprite);
        for (const auto& [id, anim] : sprite->animations)
            for (const auto& [key, fixture] : anim->physicsShapes)
                EXPECT_TRUE(fixture.isSensor) << "sprite " << effect + 1 << " " << anim->animName;
    }

    // The level overlay covers the whole screen from the scene origin.
    auto* overlay = dynamic_cast<Sprite*>(data.findResource(98));
    ASSERT_TRUE(overlay);
    const Animation& dark = **overlay->animations.find(overlay->defaultAnimation);
    EXPECT_EQ(dark.imgWidth, MyAssets::stageWidth);
    EXPECT_EQ(dark.imgHeight, MyAssets::stageHeight);

    // The two classes that carry 83 in their names have ids of their own.
    std::map<std::string, int> ids;
    for (const auto& [id, b] : data.behaviors) ids[b->classname] = id;
    EXPECT_EQ(ids["scripts.Design_83_83_CannotExitScene"], 83);
    EXPECT_EQ(ids["scripts.Design_83_83_runaway"], 84);
    // Instance values reach the behaviour by attribute id: the boulders name their animations.
    auto* boulder = dynamic_cast<ActorType*>(data.findResource(29));
    ASSERT_TRUE(boulder);
    auto* attach = boulder->behaviorValues.find("7");
    ASSERT_TRUE(attach);
    const auto* def = data.behaviors.find(7);
    ASSERT_TRUE(def && *def);
    std::map<std::string, std::string> byName;
    for (const auto& [key, attr] : (*def)->attributes)
        if (const platform::Value* v = attach->values.find(key)) byName[attr.fullName] = v->toString();
    EXPECT_EQ(byName["default animation"], "rock");
    EXPECT_EQ(byName["controlled animation"], "rock control");
    EXPECT_EQ(byName["y plus"], "0");
}

// What a player sees in the levels is drawn art: every animation of the actors they place and
// their scripts make shows at least three colours, where a stand-in square has two.
TEST_F(GameData, WhatTheLevelsShowIsDrawnArtNotAStandIn) {
    Data& data = Data::get();
    // The Vorrim, its skins, trail and embers; archaeologists, soldiers, their shots and remains;
    // boulders and blood; the spawn burst, the devour burst and landing dust; the cursor, the hub's
    // level and page buttons, the pause menu's buttons and plaque. Then what fights back and what
    // comes later: the rage statue and the sight, trap setters and their traps, the tall and long
    // boulders, the teleport statue and its teleporters, guards and drones.
    const int shown[] = {0,   12,  16,  29,  76,  89,  91,  94,  99,  105, 116, 125, 135,
                         137, 139, 141, 143, 149, 151, 153, 157, 159, 161, 163, 165, 167,
                         192, 131, 133, 169, 173, 35,  43,  47,  112, 188, 184};
    for (int type : shown) {
        auto* sprite = dynamic_cast<Sprite*>(data.findResource(type + 1));
        ASSERT_TRUE(sprite) << "actor type " << type;
        for (const auto& [id, anim] : sprite->animations) {
            auto image = data.getGraphicAsset(anim->assetKey(), anim->assetPath());
            ASSERT_TRUE(image) << anim->assetPath();
            std::set<uint32_t> colours;
            for (uint32_t p : image->pixels())
                if (p >> 24) colours.insert(p & 0xFFFFFF);
            EXPECT_GE(colours.size(), 3u) << "sprite " << type + 1 << " \"" << anim->animName << "\"";
        }
    }
}

TEST_F(GameData, EverySceneOfTheTableExistsWithItsNameAndEventScript) {
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    ASSERT_EQ(model.scenes.size(), MyAssets::sceneTable().size());
    for (const auto& [id, name] : MyAssets::sceneTable()) {
        SCOPED_TRACE("scene " + std::to_string(id));
        auto* scene = model.scenes.find(id);
        ASSERT_TRUE(scene && *scene);
        EXPECT_EQ((*scene)->name, name);
        ASSERT_TRUE((*scene)->load());
        auto* events = data.behaviors.find((*scene)->eventID);
        ASSERT_TRUE(events && *events);
        EXPECT_EQ((*events)->classname, "scripts.SceneEvents_" + std::to_string(id));
        std::set<std::string> layers;
        for (const LayerDef& l : (*scene)->layers) layers.insert(l.name);
        EXPECT_TRUE(layers.count("tile") || id == 10);
    }
}

TEST_F(GameData, EveryLevelCarriesItsNumbersAndCanBeSolved) {
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    const auto* resetDef = data.behaviors.find(20);
    ASSERT_TRUE(resetDef && *resetDef);
    std::map<std::string, std::string> idOf;  // display name → attribute id
    for (const auto& [key, attr] : (*resetDef)->attributes) idOf[attr.fullName] = key;
    const std::set<int> intruders = {12, 125, 169};
    struct Level {
        int scene, number;
    };
    for (const Level& level : {Level{24, 1}, Level{22, 2}, Level{26, 3}, Level{2, 4}}) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        auto* found = model.scenes.find(level.scene);
        ASSERT_TRUE(found && *found);
        Scene& scene = **found;
        EXPECT_EQ(scene.name, std::to_string(level.number));
        ASSERT_TRUE(scene.load());
        EXPECT_EQ(scene.sceneWidth, 864);
        EXPECT_EQ(scene.sceneHeight, 480);
        std::set<std::string> layers;
        for (const LayerDef& l : scene.layers) layers.insert(l.name);
        EXPECT_TRUE(layers.count("tile") && layers.count("top"));
        ASSERT_TRUE(scene.behaviorValues.find("28")) << "the spawn behaviour";
        const BehaviorInstance* reset = scene.behaviorValues.find("20");
        ASSERT_TRUE(reset);
        const platform::Value* devour = reset->values.find(idOf["devour number"]);
        const platform::Value* number = reset->values.find(idOf["level number"]);
        ASSERT_TRUE(devour && number);
        int placed = 0;
        for (const auto& [aid, actor] : scene.actors) {
            placed += intruders.count(actor.actorID) ? 1 : 0;
            // Everything stands on the grid, lowered by the few pixels its body lies inside its
            // frame (its body rests on what is under it), and inside the screen.
            EXPECT_GE(actor.y % 32, 0) << "actor " << aid;
            EXPECT_LE(actor.y % 32, 4) << "actor " << aid;
            EXPECT_GE(actor.x, 0);
            EXPECT_LE(actor.y, 480 - 32);
            // A placed actor with values of its own still carries every behaviour of its type:
            // its list replaces the type's.
            if (actor.behaviorValues && actor.actorType) {
                for (const auto& [key, use] : actor.actorType->behaviorValues) {
                    EXPECT_TRUE(actor.behaviorValues->find(key))
                        << "actor " << aid << " lacks behaviour " << key;
                }
            }
        }
        const double toDevour = std::stod(devour->toString());
        EXPECT_GE(toDevour, 1) << "with 0 the level never ends";
        EXPECT_LE(toDevour, placed) << "more to eliminate than the level places";
        EXPECT_EQ(number->toString(), std::to_string(level.number));
    }
}

TEST_F(GameData, TheGameAttributesStartWithTheValuesTheScriptsRelyOn) {
    Data::get();
    const platform::ValueMap& table = GameModel::get().gameAttributes;
    const platform::Value* first = table.find("first time");
    ASSERT_TRUE(first && first->isBool());
    EXPECT_EQ(first->toString(), "true") << "the first start creates the progress";
    const platform::Value* status = table.find("level status");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isList());
    for (const char* option :
         {"music", "sound on", "fullscreen", "spawned", "captured", "released", "can move"}) {
        const platform::Value* v = table.find(option);
        ASSERT_TRUE(v) << option;
        EXPECT_TRUE(v->isBool()) << option;
    }
    for (const char* number : {"levels complete", "crushed perm", "scared perm", "devoured perm", "deaths",
                               "vorrimgravity", "player set", "rock x plus", "rock y plus"}) {
        const platform::Value* v = table.find(number);
        ASSERT_TRUE(v) << number;
        EXPECT_TRUE(v->isNumber()) << number;
        EXPECT_EQ(v->toString(), "0") << number;
    }
}

TEST_F(GameData, TheSoundsAndMusicAreOggVorbisOfTheirKind) {
    Data& data = Data::get();
    struct Case {
        int id;
        bool music;
    };
    std::vector<Case> cases;
    for (int id : {101, 103, 104, 107, 108, 109, 110, 111, 118, 145}) cases.push_back({id, false});
    for (int id : {175, 176}) cases.push_back({id, true});
    for (const Case& c : cases) {
        SCOPED_TRACE("sound " + std::to_string(c.id));
        auto* sound = dynamic_cast<Sound*>(data.findResource(c.id));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->streaming, c.music);
        EXPECT_EQ(sound->looping, c.music) << "music loops, effects play once";
        const std::string bytes = readAll(SOURCE / sound->assetPath());
        ASSERT_GT(bytes.size(), 1000u);
        EXPECT_EQ(bytes.substr(0, 4), "OggS");
        EXPECT_NE(bytes.find("vorbis"), std::string::npos);
    }
}

TEST_F(GameData, TheFontsHaveTheLettersOfTheTextsInSizesThatFitTheirPlaces) {
    Data& data = Data::get();
    struct Case {
        int font;
        int minAdvance, maxAdvance;  // pixels a letter moves the pen
    };
    const Case cases[] = {{96, 8, 14}, {180, 5, 8}, {190, 25, 35}, {191, 10, 14}};
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;!?'+-()";
    for (const Case& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.font));
        const std::string* text = data.assetText(std::to_string(c.font) + ".fnt");
        ASSERT_TRUE(text);
        for (char ch : letters) {
            const std::string key = "<char id=\"" + std::to_string(static_cast<int>(ch)) + "\"";
            const size_t at = text->find(key);
            ASSERT_NE(at, std::string::npos) << "no glyph for '" << ch << "'";
            const size_t adv = text->find("xadvance=\"", at);
            ASSERT_NE(adv, std::string::npos);
            const int advance = std::stoi(text->substr(adv + 10));
            if (ch == 'c') {
                EXPECT_GE(advance, c.minAdvance);
                EXPECT_LE(advance, c.maxAdvance);
            }
        }
    }
}

TEST_F(GameData, TheHubHasAButtonOpeningEachAuthoredLevel) {
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    auto* hub = model.scenes.find(53);
    ASSERT_TRUE(hub && *hub);
    ASSERT_TRUE((*hub)->load());
    const auto* def = data.behaviors.find(112);
    ASSERT_TRUE(def && *def);
    std::map<int, std::map<std::string, std::string>> buttons;  // level number → values by name
    for (const auto& [aid, actor] : (*hub)->actors) {
        if (!actor.behaviorValues) continue;
        const BehaviorInstance* button = actor.behaviorValues->find("112");
        if (!button) continue;
        std::map<std::string, std::string> byName;
        for (const auto& [key, attr] : (*def)->attributes)
            if (const platform::Value* v = button->values.find(key)) byName[attr.fullName] = v->toString();
        buttons[std::stoi(byName["level number"])] = byName;
    }
    const std::map<int, std::pair<int, int>> levels = {{1, {24, 0}}, {2, {22, 1}}, {3, {26, 2}}, {4, {2, 3}}};
    for (const auto& [number, expected] : levels) {
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_TRUE(buttons.count(number));
        EXPECT_EQ(buttons[number]["scene"], std::to_string(expected.first));
        EXPECT_EQ(buttons[number]["num display"], std::to_string(number));
        EXPECT_EQ(buttons[number].count("unlocker 1") ? buttons[number]["unlocker 1"] : "0",
                  std::to_string(expected.second));
    }
}

namespace {

// What the hub's buttons are drawn from: the hub scene's placements of a type, each with the
// values of the behaviour it carries by display name, and the built pictures.
struct Placed {
    int x, y;
    std::map<std::string, std::string> values;
};
std::vector<Placed> placedOnTheHub(int actorType, int behavior) {
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    std::vector<Placed> out;
    auto* hub = model.scenes.find(53);
    if (!hub || !*hub || !(*hub)->load()) return out;
    const auto* def = data.behaviors.find(behavior);
    if (!def || !*def) return out;
    for (const auto& [aid, actor] : (*hub)->actors) {
        if (actor.actorID != actorType) continue;
        Placed p{actor.x, actor.y, {}};
        if (actor.behaviorValues)
            if (const BehaviorInstance* b = actor.behaviorValues->find(std::to_string(behavior)))
                for (const auto& [key, attr] : (*def)->attributes)
                    if (const platform::Value* v = b->values.find(key))
                        p.values[attr.fullName] = v->toString();
        out.push_back(std::move(p));
    }
    return out;
}

std::shared_ptr<platform::BitmapData> picture(const std::string& file) {
    return platform::BitmapData::load((ASSETS / "graphics/1x" / file).string());
}

// The w x h pixels of `image` from (x, y), row by row.
std::vector<uint32_t> pixelsOf(const platform::BitmapData& image, int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k) out.push_back(image.getPixel32(x + k, y + r));
    return out;
}

// The number of pixels where two looks of one size differ, alpha included.
int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// A value of an attribute in a font's .fnt text, after `from`.
int fntValue(const std::string& text, size_t from, const std::string& name) {
    const size_t at = text.find(" " + name + "=\"", from);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size() + 3));
}

}  // namespace

// The letters that hang below the line (g, j, p, q, y) have ink under the font's baseline, and
// the digits and capitals they were once drawn like (9, P, Y, J, and Q) have none, in every font
// the pages and menus draw with: no one reads "play" as "PlaY" or "gap" as "9aP".
TEST_F(GameData, TheHangingLettersReachBelowTheLineAndTheirLookalikesDoNot) {
    Data& data = Data::get();
    struct Letter {
        char ch;
        bool hangs;
    };
    const Letter letters[] = {{'g', true},  {'j', true},  {'p', true},  {'q', true},
                              {'y', true},  {'9', false}, {'P', false}, {'Y', false},
                              {'J', false}, {'Q', false}, {'a', false}, {'0', false}};
    for (int font : {14, 96, 177, 180, 183, 190, 191}) {
        SCOPED_TRACE("font " + std::to_string(font));
        const std::string* fnt = data.assetText(std::to_string(font) + ".fnt");
        ASSERT_TRUE(fnt);
        const int base = fntValue(*fnt, fnt->find("<common"), "base");
        const int lineHeight = fntValue(*fnt, fnt->find("<common"), "lineHeight");
        const auto page = picture("font-" + std::to_string(font) + ".png");
        ASSERT_TRUE(page);
        for (const Letter& l : letters) {
            SCOPED_TRACE(std::string("'") + l.ch + "'");
            const size_t at = fnt->find("<char id=\"" + std::to_string(static_cast<int>(l.ch)) + "\"");
            ASSERT_NE(at, std::string::npos);
            const int x = fntValue(*fnt, at, "x"), y = fntValue(*fnt, at, "y");
            const int w = fntValue(*fnt, at, "width"), h = fntValue(*fnt, at, "height");
            EXPECT_LE(h, lineHeight) << "the letter stays within its line";
            int below = 0;
            for (int r = base; r < h; ++r)
                for (int k = 0; k < w; ++k) below += (page->getPixel32(x + k, y + r) >> 24) != 0;
            if (l.hangs)
                EXPECT_GT(below, 0) << "nothing below the line";
            else
                EXPECT_EQ(below, 0) << "ink below the line";
        }
    }
}

// A level button draws its number in the menu font (96) from (7, 10) of its picture. Every number
// the hub gives a button, the widest too, lies inside the picture with room to spare on all sides,
// so no digit spills over the button's edge.
TEST_F(GameData, EveryLevelButtonHoldsItsNumberWithAMargin) {
    constexpr int TEXT_X = 7, TEXT_Y = 10, MARGIN = 4;
    Data& data = Data::get();
    const std::string* fnt = data.assetText("96.fnt");
    ASSERT_TRUE(fnt);
    const int base = fntValue(*fnt, fnt->find("<common"), "base");
    ASSERT_GT(base, 0);
    const auto buttons = placedOnTheHub(89, 112);
    ASSERT_EQ(buttons.size(), 59u);
    auto* res = data.resources.find(90);
    ASSERT_TRUE(res && *res);
    const auto* sprite = dynamic_cast<const Sprite*>(res->get());
    ASSERT_TRUE(sprite);
    int widest = 0;
    for (const Placed& b : buttons) {
        const std::string& text = b.values.at("num display");
        SCOPED_TRACE("button \"" + text + "\"");
        ASSERT_FALSE(text.empty());
        int width = 0;  // the advances of all letters but the last, and the last one's ink
        for (size_t i = 0; i < text.size(); ++i) {
            const size_t at = fnt->find("<char id=\"" + std::to_string(static_cast<int>(text[i])) + "\"");
            ASSERT_NE(at, std::string::npos);
            width += fntValue(*fnt, at, i + 1 < text.size() ? "xadvance" : "width");
        }
        widest = std::max(widest, width);
        EXPECT_GE(TEXT_X, MARGIN);
        EXPECT_GE(sprite->width - (TEXT_X + width), MARGIN);
        EXPECT_GE(TEXT_Y, MARGIN);
        EXPECT_GE(sprite->height - (TEXT_Y + base), MARGIN);
    }
    EXPECT_GE(widest, 2 * 8) << "the widest number has two digits";
}

// The four looks of a level a player tells apart at arm's length: locked (the button hides its
// picture and the hub's plates show a socket under it), open, solved and skipped. Each pair
// differs in a good part of the button, not in a few dots; and every level has its socket under it.
TEST_F(GameData, TheFourLooksOfALevelDifferAndEveryLevelHasItsSocket) {
    const auto buttons = placedOnTheHub(89, 112);
    ASSERT_EQ(buttons.size(), 59u);
    const auto plates = picture("background-18-0.png");
    ASSERT_TRUE(plates);
    Data& data = Data::get();
    auto* res = data.resources.find(90);
    ASSERT_TRUE(res && *res);
    const auto* sprite = dynamic_cast<const Sprite*>(res->get());
    ASSERT_TRUE(sprite);
    const int w = sprite->width, h = sprite->height;

    struct Look {
        const char* name;
        std::vector<uint32_t> pixels;
    };
    std::vector<Look> looks;
    const Placed& first = buttons.front();
    looks.push_back({"locked", pixelsOf(*plates, first.x, first.y, w, h)});
    for (const auto& [name, anim] :
         std::vector<std::pair<const char*, int>>{{"open", 0}, {"solved", 1}, {"skipped", 4}}) {
        const auto strip = picture("sprite-90-" + std::to_string(anim) + ".png");
        ASSERT_TRUE(strip) << name;
        looks.push_back({name, pixelsOf(*strip, 0, 0, w, h)});
    }
    const int enough = w * h / 5;  // a fifth of the button
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(differing(looks[i].pixels, looks[j].pixels), enough)
                << looks[i].name << " and " << looks[j].name << " look alike";

    const int opaque = static_cast<int>(std::count_if(looks[0].pixels.begin(), looks[0].pixels.end(),
                                                      [](uint32_t p) { return (p >> 24) == 0xFF; }));
    EXPECT_GT(opaque, w * h * 9 / 10) << "the socket fills the button's place";
    for (const Placed& b : buttons) {
        SCOPED_TRACE("level " + b.values.at("level number"));
        EXPECT_EQ(pixelsOf(*plates, b.x, b.y, w, h), looks[0].pixels) << "its socket lies under it";
    }
}

// The story's page buttons stand on plates that say what they open: each plate under a page
// button differs from every other, and a shut page (its plate alone) differs from an open one.
TEST_F(GameData, EveryPageButtonStandsOnAPlateOfItsOwn) {
    const auto pages = placedOnTheHub(94, 210);
    ASSERT_EQ(pages.size(), 29u);
    const auto plates = picture("background-18-0.png");
    const auto page = picture("sprite-95-0.png");
    ASSERT_TRUE(plates && page);
    const int w = page->width(), h = page->height();
    std::vector<std::vector<uint32_t>> under;
    for (const Placed& p : pages) {
        under.push_back(pixelsOf(*plates, p.x, p.y, w, h));
        SCOPED_TRACE("the page button at " + std::to_string(p.x));
        EXPECT_GT(differing(under.back(), pixelsOf(*page, 0, 0, w, h)), w * h / 5)
            << "shut and open look alike";
    }
    for (size_t i = 0; i < under.size(); ++i)
        for (size_t j = i + 1; j < under.size(); ++j)
            EXPECT_NE(under[i], under[j])
                << "the plates at " << pages[i].x << " and " << pages[j].x << " are one";
}

TEST_F(GameData, BehaviourAttributesHaveTheFieldNamesTheScriptsUse) {
    Data& data = Data::get();
    struct Case {
        int behavior;
        const char* fullName;
        const char* field;
    };
    const Case cases[] = {
        {61, "Speed", "_Speed"},
        {14, "walking?", "_walking"},
        {14, "Change Direction on Collision", "_ChangeDirectiononCollision"},
        {7, "blood", "_blood"},
        {7, "blood?", "_blood2"},  // a repeated name gets a number
        {20, "devour number", "_devournumber"},
        {112, "unlocker 3", "_unlocker3"},
        {132, "statue finished?", "_statuefinished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.behavior) + " " + c.fullName);
        const auto* def = data.behaviors.find(c.behavior);
        ASSERT_TRUE(def && *def);
        std::string field;
        for (const auto& [key, attr] : (*def)->attributes)
            if (attr.fullName == c.fullName) field = attr.fieldName;
        EXPECT_EQ(field, c.field);
    }
}

TEST(GameFolder, TheManifestListsEveryAssetFile) {
    const fs::path game = fs::path(ZENTREL_BINARY_DIR) / "game";
    ASSERT_TRUE(fs::exists(game / "manifest")) << "the build makes the game folder";
    const fs::path before = fs::current_path();
    fs::current_path(game);
    platform::LogCapture log;
    DefaultAssetLibrary library;
    fs::current_path(before);
    size_t files = 0;
    for (const auto& [relative, bytes] : tree(ASSETS)) {
        EXPECT_TRUE(library.exists("assets/" + relative, std::nullopt)) << relative;
        ++files;
    }
    EXPECT_GT(files, 284u);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(Scratch, TheGameStartsOnItsOwnDataWithoutAComplaintFromTheLoaders) {
    const fs::path log = dir / "run.log";
    const std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest --data '" +
                            (fs::path(ZENTREL_BINARY_DIR) / "game").string() + "' --frames 2 --out '" +
                            dir.string() + "' --log '" + log.string() + "' 2> '" +
                            (dir / "stderr.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(dir / "stderr.txt");
    // The atlas loads of the first scene are news, not complaints.
    std::string text;
    {
        std::istringstream in(readAll(log));
        for (std::string line; std::getline(in, line);)
            if (line.find(": Load Atlas: ") == std::string::npos) text += line + "\n";
    }
    // The asset facade, the manifest's library and the data readers have nothing to report.
    for (const char* source :
         {"Assets.cpp", "DefaultAssetLibrary.cpp", "MyAssets.cpp", "Data.cpp", "XmlView.cpp", "GameModel.cpp",
          "SceneReader.cpp", "SceneTileFile.cpp", "Font.cpp", "FontBuilder.cpp", "BitmapData.cpp"})
        EXPECT_EQ(text.find(std::string("\n") + source + ":"), std::string::npos) << text;
    EXPECT_NE(text.rfind("Universal.cpp:", 0), std::string::npos) << "the log starts with the screen set-up";
}

TEST_F(Scratch, ThePlaytestProgramExplainsItselfAndRefusesWhatItDoesNotKnow) {
    struct Case {
        const char* args;
        int status;
        const char* expected;  // in what it prints
    };
    const Case cases[] = {
        {"--help", 0, "--save-dir DIR   the folder of the saved games"},
        {"--help", 0, "--input FILE"},
        {"--frames x", 2, "bad number for --frames"},
        {"--save-dir", 2, "missing value after --save-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path text = dir / "text.txt";
        const std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest " + c.args +
                                " > '" + text.string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
        EXPECT_NE(readAll(text).find(c.expected), std::string::npos) << readAll(text);
    }
}
