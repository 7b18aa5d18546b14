/*
 * Supplies the project's fixed tables and feeds them to the loader. Constructing the manifest
 * hands the controls to the input hook; loadResources then walks the preload table, builds a file
 * path for each asset and stores the result under a short key, and loadScenes copies the scene
 * names. Both report progress through the Data instance, resources from 15 upwards and scenes from
 * 90 upwards. Separately, a table of names and getters lets getStatic read a configuration value
 * by name. The input hook must be installed before construction, or no controls are defined.
 */
#include "io/MyAssets.h"

#include "io/Data.h"
#include "models/EngineConfig.h"
#include "platform/Assets.h"

namespace zentrel {

namespace {

using Getter = platform::Value (*)();
// Links a configuration name to a function that reads it. The value is fetched at the call, so a
// static changed at run time is seen with its new value.
struct NamedStatic {
    const char* name;
    Getter get;
};

// The name text is made from the identifier itself, so it cannot drift from the member it reads.
// The lambda captures nothing, which is what lets it convert to the plain function pointer in
// Getter.
#define ZENTREL_STATIC(n)                               \
    {                                                   \
#n, [] { return platform::Value(MyAssets::n); } \
    }
// A new configuration static needs an entry here as well, otherwise getStatic answers null for its
// name.
const NamedStatic namedStatics[] = {
    ZENTREL_STATIC(landscape),         ZENTREL_STATIC(autorotate),       ZENTREL_STATIC(stretchToFit),
    ZENTREL_STATIC(scaleToFit1),       ZENTREL_STATIC(scaleToFit2),      ZENTREL_STATIC(scaleToFit3),
    ZENTREL_STATIC(stageWidth),        ZENTREL_STATIC(stageHeight),      ZENTREL_STATIC(initSceneID),
    ZENTREL_STATIC(physicsMode),       ZENTREL_STATIC(gameScale),        ZENTREL_STATIC(gameImageBase),
    ZENTREL_STATIC(antialias),         ZENTREL_STATIC(pixelsnap),        ZENTREL_STATIC(startInFullScreen),
    ZENTREL_STATIC(scaleMode),         ZENTREL_STATIC(adPositionBottom), ZENTREL_STATIC(testAds),
    ZENTREL_STATIC(whirlID),           ZENTREL_STATIC(whirlID1),         ZENTREL_STATIC(ioswhirlID),
    ZENTREL_STATIC(ioswhirlID1),       ZENTREL_STATIC(cpmstarID),        ZENTREL_STATIC(newgroundsID),
    ZENTREL_STATIC(newgroundsKey),     ZENTREL_STATIC(releaseMode),      ZENTREL_STATIC(showConsole),
    ZENTREL_STATIC(debugDraw),         ZENTREL_STATIC(always1x),         ZENTREL_STATIC(maxScale),
    ZENTREL_STATIC(disableBackButton),
};
#undef ZENTREL_STATIC

// Without a Data instance the progress is dropped, so the manifest's load methods can also run on
// their own.
void report(int progress) {
    if (Data* data = Data::instance()) data->updatePreloader(progress);
}

// An image that cannot be had becomes an empty value instead of an error. The caller stores it all
// the same, so the key exists in the asset table with nothing behind it.
AssetValue image(const std::string& path) {
    auto img = platform::Assets::getBitmapData(path, false);
    if (!img) return std::monostate{};
    return img;
}

// Same rule as for images: missing text gives an empty value and loading goes on.
AssetValue text(const std::string& path) {
    auto t = platform::Assets::getText(path);
    if (!t) return std::monostate{};
    return *t;
}

}  // namespace

MyAssets::MyAssets() {
    // Calling an empty std::function throws, so the controls are skipped when no input service has
    // installed its hook. Nothing here defines them later.
    if (!defineControl) return;
    for (const Control& c : controls()) defineControl(c.name, c.keyCodes);
}

// The table is built on the first call and shared afterwards. Names are plain text including case
// and spaces: "reset" with 82 and "Reset game" with 57 are two separate controls. A control may
// list several codes, as "the menu" does with three.
const std::vector<Control>& MyAssets::controls() {
    static const std::vector<Control> table = {
        {"up", {38}},         {"down", {40}},
        {"left", {37}},       {"right", {39}},
        {"action1", {90}},    {"action2", {88}},
        {"reset", {82}},      {"mute", {77}},
        {"proceed", {54}},    {"the menu", {32, 13, 27}},
        {"hide mouse", {72}}, {"unlock all", {48}},
        {"Reset game", {57}},
    };
    return table;
}

// The order of the rows is the load order and also drives the progress figure. The animation
// numbers are parts of file names, not positions, so they may have gaps or be unsorted: sprite 1
// has no 3, and sprite 11 starts with 16. Tilesets and fonts leave the list empty because
// loadResources does not look at it for them.
const std::vector<PreloadResource>& MyAssets::preloads() {
    static const std::vector<PreloadResource> table = {
        {PreloadKind::Sprite, 1, {0, 1, 2, 4, 7, 8}},
        {PreloadKind::Sprite, 11, {16, 3, 11, 12, 13, 14, 15}},
        {PreloadKind::Sprite, 13, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                   12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        {PreloadKind::Font, 14, {}},
        {PreloadKind::Sprite, 17, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {PreloadKind::Sprite, 30, {0, 1}},
        {PreloadKind::Sprite, 36, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {PreloadKind::Sprite, 44, {0, 1}},
        {PreloadKind::Sprite, 48, {0, 1, 2}},
        {PreloadKind::Tileset, 63, {}},
        {PreloadKind::Tileset, 64, {}},
        {PreloadKind::Tileset, 71, {}},
        {PreloadKind::Tileset, 72, {}},
        {PreloadKind::Tileset, 73, {}},
        {PreloadKind::Sprite, 75, {0}},
        {PreloadKind::Sprite, 77, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {PreloadKind::Sprite, 79, {16, 17, 18, 5, 8, 11, 13, 14, 15}},
        {PreloadKind::Sprite, 81, {3, 5}},
        {PreloadKind::Sprite, 83, {0, 1, 2, 3}},
        {PreloadKind::Sprite, 87, {0}},
        {PreloadKind::Tileset, 88, {}},
        {PreloadKind::Sprite, 90, {17, 18, 19, 10}},
        {PreloadKind::Sprite, 92, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {PreloadKind::Tileset, 93, {}},
        {PreloadKind::Sprite, 95, {0, 1, 2, 3, 4, 5}},
        {PreloadKind::Font, 96, {}},
        {PreloadKind::Sprite, 98, {0, 1, 2, 3, 4, 5}},
        {PreloadKind::Sprite, 100, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {PreloadKind::Sprite, 106, {0}},
        {PreloadKind::Sprite, 113, {0, 1, 2, 3}},
        {PreloadKind::Sprite, 115, {5, 6, 7, 9, 10, 11, 12}},
        {PreloadKind::Sprite, 117, {0}},
        {PreloadKind::Sprite, 120, {0}},
        {PreloadKind::Sprite, 124, {0, 1, 2}},
        {PreloadKind::Sprite, 126, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}},
        {PreloadKind::Tileset, 127, {}},
        {PreloadKind::Tileset, 128, {}},
        {PreloadKind::Sprite, 130, {0, 1, 2, 3, 4}},
        {PreloadKind::Sprite, 132, {13, 14, 15}},
        {PreloadKind::Sprite, 134, {0}},
        {PreloadKind::Sprite, 136, {0}},
        {PreloadKind::Sprite, 138, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {PreloadKind::Sprite, 140, {0, 1}},
        {PreloadKind::Sprite, 142, {1}},
        {PreloadKind::Sprite, 144, {2}},
        {PreloadKind::Tileset, 148, {}},
        {PreloadKind::Sprite, 150, {0, 1, 2}},
        {PreloadKind::Sprite, 152, {0, 1, 2}},
        {PreloadKind::Sprite, 154, {0, 1, 2}},
        {PreloadKind::Sprite, 156, {1}},
        {PreloadKind::Sprite, 158, {1, 2, 3, 4, 5, 6}},
        {PreloadKind::Sprite, 160, {0, 1, 2, 3, 4, 5, 6}},
        {PreloadKind::Sprite, 162, {0, 1, 2, 3, 4, 5, 6}},
        {PreloadKind::Sprite, 164, {0}},
        {PreloadKind::Sprite, 166, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {PreloadKind::Sprite, 168, {0, 1}},
        {PreloadKind::Sprite, 170, {0, 1, 2, 3}},
        {PreloadKind::Sprite, 174, {2, 3}},
        {PreloadKind::Font, 177, {}},
        {PreloadKind::Font, 180, {}},
        {PreloadKind::Sprite, 182, {0}},
        {PreloadKind::Font, 183, {}},
        {PreloadKind::Sprite, 185, {0}},
        {PreloadKind::Sprite, 187, {2}},
        {PreloadKind::Sprite, 189, {0}},
        {PreloadKind::Font, 190, {}},
        {PreloadKind::Font, 191, {}},
        {PreloadKind::Sprite, 193, {0, 2, 3}},
        {PreloadKind::Sprite, 195, {0}},
    };
    return table;
}

// Pairs of scene id and name. The ids have gaps (0, 2, 7, 10), so a row's position must not be
// used as an id, and a numeric name need not match its id: scene 2 is named "4". The initial scene
// id 10 set in the header belongs to "title yo".
const std::vector<std::pair<int, const char*>>& MyAssets::sceneTable() {
    static const std::vector<std::pair<int, const char*>> table = {
        {0, "6"},
        {2, "4"},
        {7, "7"},
        {10, "title yo"},
        {21, "21"},
        {22, "2"},
        {24, "1"},
        {26, "3"},
        {27, "5"},
        {28, "8"},
        {29, "15"},
        {30, "17"},
        {31, "31"},
        {32, "20"},
        {33, "23"},
        {34, "14"},
        {35, "24"},
        {36, "12"},
        {38, "push"},
        {40, "push Copy"},
        {41, "32"},
        {42, "25"},
        {43, "16"},
        {45, "22"},
        {46, "10"},
        {47, "39"},
        {48, "11"},
        {49, "13"},
        {50, "18"},
        {51, "5 Copy"},
        {52, "9"},
        {53, "level select"},
        {54, "19"},
        {55, "26"},
        {56, "27"},
        {57, "28"},
        {58, "38"},
        {59, "35"},
        {61, "43"},
        {62, "44"},
        {63, "49"},
        {64, "48"},
        {65, "45"},
        {66, "50"},
        {67, "1 Copy"},
        {68, "34"},
        {69, "33"},
        {70, "37"},
        {71, "36"},
        {72, "30"},
        {73, "29"},
        {74, "42"},
        {79, "54"},
        {83, "41"},
        {84, "46"},
        {85, "40"},
        {86, "52"},
        {87, "51"},
        {88, "47"},
        {89, "53"},
        {90, "1 Copy 2"},
        {92, "55"},
        {93, "56"},
        {94, "58"},
        {95, "52 Copy"},
        {96, "57"},
        {97, "59"},
        {98, "59 Copy"},
        {99, "0"},
        {101, "n1"},
        {102, "n2"},
        {103, "n3"},
        {104, "n4"},
        {105, "n25"},
        {106, "n5"},
        {107, "n8"},
        {108, "n6"},
        {109, "n7"},
        {110, "n9"},
        {111, "n10"},
        {112, "n12"},
        {113, "n13"},
        {114, "n14"},
        {115, "n15"},
        {116, "n16"},
        {117, "n17"},
        {118, "n18"},
        {119, "n19"},
        {120, "n20"},
        {121, "n21"},
        {122, "n22"},
        {123, "n23"},
        {124, "n24"},
        {125, "n26"},
        {126, "n27"},
        {127, "credits"},
        {128, "credits page"},
        {129, "demo 2"},
        {130, "demo lv2"},
        {131, "demo 1 Copy"},
        {132, "demo lv1"},
        {133, "demo lv1 Copy"},
        {134, "0 Copy"},
        {135, "level select Copy"},
    };
    return table;
}

void MyAssets::loadResources(AssetTable& assets) {
    // Read once per call, so IMG_BASE must hold its final value before loading starts. It affects
    // only the path and never the key, which lets lookups stay the same for every image folder.
    const std::string folder = "assets/graphics/" + EngineConfig::IMG_BASE + "/";
    const auto& list = preloads();
    for (size_t k = 0; k < list.size(); ++k) {
        const PreloadResource& r = list[k];
        const std::string id = std::to_string(r.id);
        switch (r.kind) {
            case PreloadKind::Sprite:
                // Animation 4 of sprite 1 is stored under "1-4.png" and read from "sprite-1-4.png"
                // in the folder. A sprite with an empty animation list would load nothing.
                for (int anim : r.animations) {
                    std::string file = id + "-" + std::to_string(anim) + ".png";
                    assets.set(file, image(folder + "sprite-" + file));
                }
                break;
            case PreloadKind::Tileset:
                // Tilesets and font pages share the key form "<id>.png", so an id must not be used
                // for both kinds. Sprite keys contain a dash and cannot clash with them.
                assets.set(id + ".png", image(folder + "tileset-" + id + ".png"));
                break;
            case PreloadKind::Font:
                // A font takes two entries, the description text and the page image, told apart by
                // their extension.
                assets.set(id + ".fnt", text(folder + "font-" + id + ".fnt"));
                assets.set(id + ".png", image(folder + "font-" + id + ".png"));
                break;
        }
        // Multiplying before the integer division matters: k = 10 gives 500 / 143 = 3 and reports
        // 18, whereas 10 / 143 first would give 0. The step is counted per table row, not per
        // file, so a sprite with many animations moves it no further than a font.
        report(15 + static_cast<int>(k) * 50 / 143);
    }
}

void MyAssets::loadScenes(SceneNameTable& scenes) {
    const auto& list = sceneTable();
    for (size_t k = 0; k < list.size(); ++k) {
        scenes.set(list[k].first, list[k].second);
        // The first scene reports 90, k = 11 gives 110 / 104 = 1 and so 91, and the last, k = 103,
        // gives 99. The final 100 is not reported from here.
        report(90 + static_cast<int>(k) * 10 / 104);
    }
}

platform::Value MyAssets::getStatic(std::string_view name) {
    // A linear search by exact, case-sensitive comparison; a name that matches no entry falls
    // through to the null value below.
    for (const NamedStatic& s : namedStatics)
        if (name == s.name) return s.get();
    return {};
}

}  // namespace zentrel
