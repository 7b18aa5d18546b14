#pragma once
// An animation cut from one frame image: a sprite that shows its current frame by drawing that
// tile of its tile sheet into its own graphics. A tint (three colour multipliers) or one of the
// blends "ADD", "MULTIPLY", "SCREEN" goes into the tile batch's flag word; a tint wins.
//
// The sprite sits at minus half the frame size (times the asset scale), which centres the frame
// on its parent's origin at scale 1.

#include <memory>
#include <string>
#include <vector>

#include "graphics/AbstractAnimation.h"
#include "platform/Members.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

namespace zentrel {

class Animation;

class SheetAnimation : public platform::Sprite, public AbstractAnimation {
public:
    // `durations` is the resource's list, shared with every actor of the type (not owned; it
    // is copied on the first setFrameDuration); `model` is the resource animation whose shared
    // clock a looping animation follows, or null to run on its own clock.
    SheetAnimation(std::shared_ptr<platform::Tilesheet> tilesheet, const std::vector<int>* durations,
                   int width, int height, bool looping, Animation* model);

    // Cuts `image` into frameCount frames, row by row, framesAcross × framesDown, and makes the
    // animation (the resource's sync flag decides whether it follows `resource`'s shared clock).
    // A missing or empty image, or a grid of no columns or rows, gives a 16 × 16 placeholder of
    // one frame lasting 1,000 seconds.
    static std::shared_ptr<SheetAnimation> create(std::shared_ptr<platform::BitmapData> image, int frameCount,
                                                  int framesAcross, int framesDown,
                                                  const std::vector<int>* durations, bool looping,
                                                  Animation* resource);

    void update(double elapsed) override;
    int getCurrentFrame() const override { return frameIndex; }
    int getNumFrames() const override { return numFrames; }
    void setFrame(int frame) override;
    bool isFinished() const override { return finished; }
    bool needsBitmapUpdate() const override { return needsUpdate; }
    void reset() override;
    void updateBitmap() override;
    void draw(G& g, double x, double y, double angle, double alpha) override;
    const std::vector<int>& getFrameDurations() const override;
    void setFrameDurations(int time) override;
    void setFrameDuration(int frame, int duration) override;
    // A new image of the current frame (the caller owns it).
    std::shared_ptr<platform::BitmapData> getCurrentImage() override;
    // The whole frame image.
    std::shared_ptr<platform::BitmapData> getBitmap() const {
        return tilesheet ? tilesheet->bitmapData() : nullptr;
    }

    // The tile batch flag word of a repaint for the blend name (exact, case-sensitive).
    static int blendFlags(const std::string& blendName);

    bool tint = false;
    double redValue = 0;  // multipliers of the tinted drawing, 1 keeps the channel
    double greenValue = 0;
    double blueValue = 0;
    std::string blendName = "NORMAL";
    int frameIndex = 0;
    bool looping;
    double timer = 0;  // milliseconds spent in the current frame
    bool finished = false;
    bool needsUpdate = false;
    int framesAcross = 0;  // set by the creator; used by getCurrentImage
    int frameWidth;
    int frameHeight;
    std::shared_ptr<platform::Tilesheet> tilesheet;
    bool individualDurations = false;  // durations is this animation's own copy
    int numFrames;
    std::vector<double> data{0, 0, 0};  // the reused draw record
    Animation* model;                   // not owned

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.graphics.SheetAnimation"; }

private:
    friend struct FrameClock;
    const std::vector<int>* durations;  // the shared list, or ownDurations
    std::vector<int> ownDurations;
};

}  // namespace zentrel
