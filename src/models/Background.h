#pragma once
// Background resources: images (still, animated or scrolling) shown by background layers, and
// the colour and gradient fills of a scene. Drawing them belongs to the graphics code.

#include <memory>
#include <string>
#include <vector>

#include "models/Resource.h"
#include "platform/BitmapData.h"

namespace zentrel {

// The scene-wide fills (colour and gradient).
class Background {
public:
    virtual ~Background() = default;
};

class ColorBackground : public Resource, public Background {
public:
    static constexpr int WHITE = -1;
    static constexpr int TRANSPARENT = -2;  // no fill
    explicit ColorBackground(int color)
        : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color) {}
    int bgColor;
};

class GradientBackground : public Resource, public Background {
public:
    GradientBackground(int topColor, int bottomColor)
        : Resource(0, "Gradient Background", -1), topColor(topColor), bottomColor(bottomColor) {}
    int topColor;
    int bottomColor;
};

class ImageBackground : public Resource {
public:
    // Loads its frames at once when the atlas is active.
    ImageBackground(int ID, int atlasID, std::string name, std::vector<int> durations, double parallaxX,
                    double parallaxY, bool repeats);

    // One image per duration (one when there are none): key ID-i.png, path .../background-ID-i.png.
    void loadGraphics() override;
    void unloadGraphics() override;

    int currFrame = 0;
    double currTime = 0;
    std::shared_ptr<platform::BitmapData> img;
    std::vector<std::shared_ptr<platform::BitmapData>> frames;
    std::vector<int> durations;  // milliseconds, as written
    double parallaxX;
    double parallaxY;
    bool repeats;
    bool repeated = false;

private:
    size_t frameFileCount() const { return durations.empty() ? 1 : durations.size(); }
};

class ScrollingBackground : public ImageBackground {
public:
    ScrollingBackground(int ID, int atlasID, std::string name, std::vector<int> durations, double parallaxX,
                        double parallaxY, bool repeats, double xVelocity, double yVelocity)
        : ImageBackground(ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats),
          xVelocity(xVelocity),
          yVelocity(yVelocity) {}
    double xVelocity;
    double yVelocity;
};

}  // namespace zentrel
