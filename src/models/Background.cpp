#include "models/Background.h"

#include "models/DataAccess.h"
#include "models/EngineConfig.h"

namespace zentrel {

ImageBackground::ImageBackground(int ID, int atlasID, std::string name, std::vector<int> durations,
                                 double parallaxX, double parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID),
      durations(std::move(durations)),
      parallaxX(parallaxX),
      parallaxY(parallaxY),
      repeats(repeats) {
    if (isAtlasActive()) loadGraphics();
    repeated = false;
}

// Tiling a repeating background to the screen is drawing work, done by the graphics code from frames.
void ImageBackground::loadGraphics() {
    DataAccess* data = DataAccess::current();
    if (!data) return;
    frames.clear();
    for (size_t i = 0; i < frameFileCount(); ++i) {
        std::string n = std::to_string(ID) + "-" + std::to_string(i) + ".png";
        frames.push_back(
            data->getGraphicAsset(n, "assets/graphics/" + EngineConfig::IMG_BASE + "/background-" + n));
    }
    img = frames.empty() ? nullptr : frames.front();
}

void ImageBackground::unloadGraphics() {
    frames.clear();
    img = std::make_shared<platform::BitmapData>(1, 1);
    currFrame = 0;
    if (DataAccess* data = DataAccess::current())
        for (size_t i = 0; i < frameFileCount(); ++i)
            data->removeAsset(std::to_string(ID) + "-" + std::to_string(i) + ".png");
}

}  // namespace zentrel
