#pragma once
// Background resources: images (still, animated or scrolling) shown by background layers
// (graphics), and the colour and gradient fills of a scene, which draw themselves.

#include <memory>
#include <string>
#include <vector>

#include "models/Resource.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Members.h"

namespace zentrel {

// Every background kind. The colour kinds fill the engine's colour layer through draw; the
// image kinds are shown by background layers and draw nothing here. Each kind answers its fields
// by name.
class Background : public platform::MemberObject {
public:
    ~Background() override = default;
    virtual void update() {}
    // g: the graphics to fill; x, y are not used; width, height in screen pixels.
    virtual void draw(platform::Graphics& g, int x, int y, int width, int height) {}
};

class ColorBackground : public Resource, public Background {
public:
    static constexpr int WHITE = -1;
    static constexpr int TRANSPARENT = -2;  // no fill
    explicit ColorBackground(int color)
        : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color) {}
    // Fills the rectangle with bgColor; TRANSPARENT leaves g as it was.
    void draw(platform::Graphics& g, int x, int y, int width, int height) override;
    int bgColor;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.background.ColorBackground"; }
};

class GradientBackground : public Resource, public Background {
public:
    GradientBackground(int topColor, int bottomColor)
        : Resource(0, "Gradient Background", -1), topColor(topColor), bottomColor(bottomColor) {}
    // Fills the rectangle with a vertical gradient from topColor to bottomColor.
    void draw(platform::Graphics& g, int x, int y, int width, int height) override;
    int topColor;
    int bottomColor;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.background.GradientBackground"; }
};

class ImageBackground : public Resource, public Background {
public:
    // Loads its frames at once when the atlas is active.
    ImageBackground(int ID, int atlasID, std::string name, std::vector<int> durations, double parallaxX,
                    double parallaxY, bool repeats);

    // One image per duration (one when there are none): key ID-i.png, path .../background-ID-i.png.
    // A repeating background tiles each frame to the screen (SceneView) as it loads it.
    void loadGraphics() override;
    void unloadGraphics() override;
    // Replaces img by a copy tiled to cover a screen of that size (screen pixels); returns at
    // once when img already covers it. Sets `repeated`. `layer` is not used.
    void drawRepeated(const void* layer, int screenWidth, int screenHeight);

    int currFrame = 0;
    double currTime = 0;
    std::shared_ptr<platform::BitmapData> img;
    std::vector<std::shared_ptr<platform::BitmapData>> frames;
    std::vector<int> durations;  // milliseconds, as written
    double parallaxX;
    double parallaxY;
    bool repeats;
    bool repeated = false;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.background.ImageBackground"; }

private:
    platform::Value drawRepeatedByName(const platform::ValueList& args);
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

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.background.ScrollingBackground"; }
};

}  // namespace zentrel
