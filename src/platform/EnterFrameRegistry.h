#pragma once
// The display objects (other than the stage) that listen to "enterFrame": every frame each of
// them receives the event, whether or not it is on the display list. Main thread only.

#include <vector>

namespace platform {

class DisplayObject;

class EnterFrameRegistry {
public:
    static void add(DisplayObject* object);
    static void remove(DisplayObject* object);
    // In order of first registration.
    static const std::vector<DisplayObject*>& objects();
};

}  // namespace platform
