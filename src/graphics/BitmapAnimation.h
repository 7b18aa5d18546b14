#pragma once
// An animation that keeps the whole frame image and shows a frame by copying its cell into a
// bitmap of one frame's size. Its clock behaves as SheetAnimation's; it differs in how a frame
// is shown and drawn. Frames lie in rows of `across`; the bitmap sits at minus half the frame
// size (times the asset scale), centring the frame on its parent's origin at scale 1.

#include <memory>
#include <string>
#include <vector>

#include "graphics/AbstractAnimation.h"
#include "platform/Bitmap.h"
#include "platform/Members.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace zentrel {

class Animation;

class BitmapAnimation : public platform::Bitmap, public AbstractAnimation {
public:
    // `durations` is shared as in SheetAnimation (not owned; copied on the first write); `model`
    // is the resource animation whose shared clock a looping animation follows, or null. An
    // `across` or `down` below 1 counts as 1.
    BitmapAnimation(std::shared_ptr<platform::BitmapData> sheet, int numFrames, int across, int down,
                    const std::vector<int>* durations, bool looping, Animation* model);

    void update(double elapsed) override;
    int getCurrentFrame() const override { return frameIndex; }
    int getNumFrames() const override { return numFrames; }
    void setFrame(int frame) override;
    bool isFinished() const override { return finished; }
    bool needsBitmapUpdate() const override { return needsUpdate; }
    void reset() override;
    // Copies the current frame's cell into the bitmap.
    void updateBitmap() override;
    // As G::drawImage of the bitmap's image; `alpha` is not used (the context's alpha is).
    void draw(G& g, double x, double y, double angle, double alpha) override;
    const std::vector<int>& getFrameDurations() const override;
    void setFrameDurations(int time) override;
    void setFrameDuration(int frame, int duration) override;
    // The live frame image (the same object on every call).
    std::shared_ptr<platform::BitmapData> getCurrentImage() override { return bitmapData; }

    Animation* model;  // not owned
    int frameIndex = 0;
    bool looping;
    double timer = 0;
    std::shared_ptr<platform::BitmapData> sheet;
    bool individualDurations = false;
    int numFrames;
    int across;
    int down;
    int frameWidth;
    int frameHeight;
    platform::Rectangle region;
    platform::Point pt;
    bool finished;
    bool needsUpdate = false;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.graphics.BitmapAnimation"; }

private:
    friend struct FrameClock;
    const std::vector<int>* durations;
    std::vector<int> ownDurations;
};

}  // namespace zentrel
