#pragma once
// The project manifest: the project's configuration, its keyboard controls, the images and font
// texts preloaded at start and the table of scene names. The data loader creates it by the class
// name "scripts.MyAssets" during the first data load.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/AssetLoader.h"
#include "platform/Value.h"

namespace zentrel {

enum class PreloadKind { Sprite, Tileset, Font };

// One preloaded resource: a sprite with the animations whose frame strips are read, a tileset
// image, or a font's description text and page image.
struct PreloadResource {
    PreloadKind kind;
    int id;
    std::vector<int> animations;  // sprites only, in load order
};

// A named control and the platform key codes that trigger it.
struct Control {
    std::string name;
    std::vector<int> keyCodes;
};

class MyAssets : public AssetLoader {
public:
    static inline bool landscape = true;
    static inline bool autorotate = false;
    static inline bool stretchToFit = false;
    static inline bool scaleToFit1 = true;
    static inline bool scaleToFit2 = false;
    static inline bool scaleToFit3 = false;
    static inline int stageWidth = 864;
    static inline int stageHeight = 480;
    static inline int initSceneID = 10;
    static inline int physicsMode = 0;  // 1: simple collision, no physics world
    static inline double gameScale = 1.0;
    static inline std::string gameImageBase = "1x";
    static inline bool antialias = false;
    static inline bool pixelsnap = false;
    static inline bool startInFullScreen = false;
    static inline int scaleMode = 3;
    static inline bool adPositionBottom = true;
    static inline bool testAds = false;
    static inline std::string whirlID = "";
    static inline std::string whirlID1 = "";
    static inline std::string ioswhirlID = "";
    static inline std::string ioswhirlID1 = "";
    static inline std::string cpmstarID = "";
    static inline std::string newgroundsID = "";
    static inline std::string newgroundsKey = "";
    static inline bool releaseMode = true;
    static inline bool showConsole = false;
    static inline bool debugDraw = false;
    static inline bool always1x = false;
    static inline double maxScale = 1.0;
    static inline bool disableBackButton = false;

    // Defines the controls through defineControl, in table order.
    MyAssets();

    // Preloads the 284 assets of the preload table in order, from
    // "assets/graphics/<IMG_BASE>/", reporting progress after each resource.
    void loadResources(AssetTable& assets) override;
    // Registers the 104 scene names in ascending id order, reporting progress after each.
    void loadScenes(SceneNameTable& scenes) override;

    static const std::vector<Control>& controls();
    static const std::vector<PreloadResource>& preloads();
    static const std::vector<std::pair<int, const char*>>& sceneTable();

    // Reads a configuration static by its exact name; null for any other name.
    static platform::Value getStatic(std::string_view name);
    // Writes by name are not answered: always false, nothing changes.
    static bool setStatic(std::string_view name, const platform::Value& value) { return false; }

    // The input service's control definition (Input.define); installed by the input code.
    static inline std::function<void(const std::string& name, const std::vector<int>& keyCodes)>
        defineControl;
};

}  // namespace zentrel
