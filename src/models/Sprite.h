#pragma once
// Sprites, their animations and actor types: the game-data side of an actor's look and kind.

#include <memory>
#include <string>
#include <vector>

#include "models/Behavior.h"
#include "models/OrderedTable.h"
#include "models/Resource.h"
#include "models/Shapes.h"
#include "platform/BitmapData.h"
#include "platform/Members.h"

namespace zentrel {

class Animation : public platform::MemberObject {
public:
    // Loads the frame image at once when the atlas exists and is active; a looping animation of
    // more than one frame joins allAnimations. atlasID is used here only.
    Animation(int animID, std::string animName, int parentID, OrderedTable<int, HitboxDef> simpleShapes,
              OrderedTable<int, FixtureDef> physicsShapes, bool looping, bool sync, int imgWidth,
              int imgHeight, double originX, double originY, std::vector<int> durations, int frameCount,
              int framesAcross, int framesDown, int atlasID);
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // imgData ← the frame image, through the loader's image cache.
    virtual void loadGraphics();
    // imgData ← a blank framesAcross × framesDown image; the cached frame image is dropped.
    virtual void unloadGraphics();
    // Advances the shared timer by elapsed milliseconds, at most one frame per call.
    virtual void update(double elapsed);
    static void updateAll(double elapsed);

    // "12-0.png" and "assets/graphics/<IMG_BASE>/sprite-12-0.png".
    std::string assetKey() const;
    std::string assetPath() const;

    int animID;
    std::string animName;
    int parentID;
    OrderedTable<int, HitboxDef> simpleShapes;
    OrderedTable<int, FixtureDef> physicsShapes;
    bool looping;
    bool sync;
    std::vector<int> durations;  // milliseconds per frame
    std::shared_ptr<platform::BitmapData> imgData;
    int imgWidth;
    int imgHeight;
    int frameCount;
    int framesAcross;
    int framesDown;
    double originX;
    double originY;
    double sharedTimer = 0;
    int sharedFrameIndex = 0;

    // Every looping animation of more than one frame, in construction order; an animation leaves
    // the list when destroyed.
    static std::vector<Animation*> allAnimations();

    // By name: the shared-timer step ("update", elapsed milliseconds) and the timer's state.
    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    // The list is held by the animations themselves: each links to its neighbours and unlinks
    // itself in O(1) when destroyed. The two ends are plain pointers that are never destroyed,
    // so an animation that outlives every other static object (data still loaded at exit) can
    // still leave it.
    static inline Animation* firstListed = nullptr;
    static inline Animation* lastListed = nullptr;
    Animation* previousListed = nullptr;
    Animation* nextListed = nullptr;
    bool listed = false;
};

class Sprite : public Resource {
public:
    Sprite(int ID, int atlasID, std::string name, int width, int height, int defaultAnimation);

    void loadGraphics() override;
    void unloadGraphics() override;

    int width;
    int height;
    int defaultAnimation;
    OrderedTable<int, std::unique_ptr<Animation>> animations;
};

class ActorType : public Resource {
public:
    ActorType(int ID, int atlasID, std::string name, int groupID, int spriteID,
              OrderedTable<std::string, BehaviorInstance> behaviorValues, BodyDef bodyDef, int physicsMode,
              bool autoScale, bool pausable, bool ignoreGravity);

    std::string toString() const override { return name; }
    // Load or unload the graphics of the sprite under spriteID.
    void loadGraphics() override;
    void unloadGraphics() override;

    int groupID;
    int spriteID;
    OrderedTable<std::string, BehaviorInstance> behaviorValues;
    BodyDef bodyDef;
    int physicsMode;  // 0 physics body, 1 simple collision masks, 2 no shapes
    bool autoScale;
    bool pausable;
    bool ignoreGravity;
};

}  // namespace zentrel
