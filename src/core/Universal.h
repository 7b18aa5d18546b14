#pragma once
// The root display object of the game: fits the game's logical screen onto the window or
// monitor and creates the engine once it is on the stage.

#include <functional>

#include "core/ScreenFit.h"
#include "platform/Sprite.h"

namespace zentrel {

class Universal : public platform::Sprite {
public:
    Universal();
    ~Universal() override;

    // Creates the root object and puts it on the stage.
    static Universal* main();

    void onAdded();
    void init();
    void onKeyDown() {}
    void initServices() {}
    // Fits the game to the window (or, with fullScreen, the full-screen stage, which is the
    // monitor once the window system has granted it): the root's scale, position and scroll
    // rectangle, and the engine's asset scale.
    void initScreen(bool fullScreen = false);

    // The result of the last fitting (asset scale, folder name, device flags), which the engine
    // reads when it starts.
    static const ScreenFit& lastFit() { return fit; }
    static const DeviceFlags& deviceFlags() { return flags; }

    // Builds the engine on this root; installed by the engine's library. Without one, start-up
    // ends with the screen fitted and an empty stage.
    static inline std::function<void(Universal&)> createEngine;

private:
    platform::ListenerId addedListener = 0;
    // The fit choice the manifest declared when this root was made. Every fitting starts from it:
    // the widescreen swap is written back to the manifest, and a later fitting on the same wide
    // screen that started from the swapped flags would swap them back and crop the game.
    const bool declaredFit1, declaredFit2;
    static inline ScreenFit fit;
    static inline DeviceFlags flags;
};

}  // namespace zentrel
