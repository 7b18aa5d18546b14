#pragma once
// A background image that scrolls by itself and follows the camera by parallax factors. When it
// repeats it holds the image nine times in a 3 × 3 grid and wraps the grid, so that the screen
// stays covered; otherwise it holds it once.

#include <array>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Members.h"
#include "platform/Sprite.h"

namespace zentrel {

class ScrollingBitmap : public platform::Sprite {
public:
    // dx, dy: self-scroll velocity (a step moves v / 10 × SCALE pixels); px, py: parallax factors.
    ScrollingBitmap(std::shared_ptr<platform::BitmapData> img, double dx, double dy, double px = 0,
                    double py = 0, int ID = 0, bool repeats = true);

    // One step with the camera offsets x, y; elapsed is not used.
    void update(double x, double y, double elapsed);
    // Lays the grid out around (xPos, yPos), wrapping positions more than one image to the left
    // or above back into range.
    void resetPositions();
    void start() { running = true; }
    void stop() { running = false; }

    // image1 … image9; only images[0] exists when the bitmap does not repeat.
    std::array<std::shared_ptr<platform::Bitmap>, 9> images;
    double speed = 0;  // unused; answered by name
    double curStep = 0;
    bool running = true;
    bool parallax = false;
    bool scrolling = false;
    double cacheWidth = 0;
    double cacheHeight = 0;
    double xP = 0, yP = 0;
    double xPos = 0, yPos = 0;
    double xVelocity = 0, yVelocity = 0;
    double parallaxX = 0, parallaxY = 0;
    int backgroundID = 0;
    bool repeats = true;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.scene.ScrollingBitmap"; }

private:
    void layOut();
};

}  // namespace zentrel
