#pragma once
// The interface through which the data loader drives the project manifest.

#include <memory>
#include <string>
#include <variant>

#include "models/OrderedTable.h"
#include "platform/BitmapData.h"

namespace zentrel {

// A preloaded asset: an image, a font description text, or nothing when the file could not be read.
using AssetValue = std::variant<std::monostate, std::shared_ptr<platform::BitmapData>, std::string>;
using AssetTable = OrderedTable<std::string, AssetValue>;
using SceneNameTable = OrderedTable<int, std::string>;

class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    // Fills the loader's asset table with the preloaded images and font texts.
    virtual void loadResources(AssetTable& assets) = 0;
    // Fills the table with scene id → scene name.
    virtual void loadScenes(SceneNameTable& scenes) = 0;
};

}  // namespace zentrel
