/*
 * Keeps a shared frame clock for each animation and moves animation images in and out of memory.
 * Constructing an animation may load its image at once and link it into a static list that
 * updateAll walks to advance the shared frames. Images are fetched and dropped through the current
 * DataAccess under a key built from the two IDs. Graphics calls travel downward: an actor type
 * looks up its sprite, and the sprite passes the call to its animations.
 */
#include "models/Sprite.h"

#include "models/Atlas.h"
#include "models/DataAccess.h"
#include "models/EngineConfig.h"

namespace zentrel {

std::vector<Animation*> Animation::allAnimations() {
    std::vector<Animation*> all;
    for (Animation* a = firstListed; a; a = a->nextListed) all.push_back(a);
    return all;
}

Animation::Animation(int animID, std::string animName, int parentID,
                     OrderedTable<int, HitboxDef> simpleShapes, OrderedTable<int, FixtureDef> physicsShapes,
                     bool looping, bool sync, int imgWidth, int imgHeight, double originX, double originY,
                     std::vector<int> durations, int frameCount, int framesAcross, int framesDown,
                     int atlasID)
    : animID(animID),
      animName(std::move(animName)),
      parentID(parentID),
      simpleShapes(std::move(simpleShapes)),
      physicsShapes(std::move(physicsShapes)),
      looping(looping),
      sync(sync),
      durations(std::move(durations)),
      imgWidth(imgWidth),
      imgHeight(imgHeight),
      frameCount(frameCount),
      framesAcross(framesAcross),
      framesDown(framesDown),
      originX(originX),
      originY(originY) {
    DataAccess* data = DataAccess::current();
    Atlas* atlas = data ? data->findAtlas(atlasID) : nullptr;
    if (atlas && atlas->active) loadGraphics();
    // Animations left out of the list are not reached by updateAll; their shared frame moves only
    // if update is called on them directly.
    if (frameCount > 1 && looping) {
        listed = true;
        previousListed = lastListed;
        (lastListed ? lastListed->nextListed : firstListed) = this;
        lastListed = this;
    }
}

Animation::~Animation() {
    // An unlisted animation has no neighbours, so without this return the two lines below would
    // set both list ends to null and lose the whole list.
    if (!listed) return;
    (previousListed ? previousListed->nextListed : firstListed) = nextListed;
    (nextListed ? nextListed->previousListed : lastListed) = previousListed;
}

// Loading and unloading must use the same key, or removeAsset would miss the entry that
// getGraphicAsset was asked for.
std::string Animation::assetKey() const {
    return std::to_string(parentID) + "-" + std::to_string(animID) + ".png";
}

std::string Animation::assetPath() const {
    return "assets/graphics/" + EngineConfig::IMG_BASE + "/sprite-" + std::to_string(parentID) + "-" +
           std::to_string(animID) + ".png";
}

void Animation::loadGraphics() {
    if (DataAccess* data = DataAccess::current()) imgData = data->getGraphicAsset(assetKey(), assetPath());
}

void Animation::unloadGraphics() {
    // The size is in pixels: a 4 by 2 frame grid leaves a 4 × 2 pixel image, so imgData is not
    // null after an unload.
    imgData = std::make_shared<platform::BitmapData>(framesAcross, framesDown);
    if (DataAccess* data = DataAccess::current()) data->removeAsset(assetKey());
}

void Animation::update(double elapsed) {
    sharedTimer += elapsed;
    if (frameCount <= 1) return;
    double d = 0;
    if (sharedFrameIndex >= 0 && static_cast<size_t>(sharedFrameIndex) < durations.size())
        d = durations[static_cast<size_t>(sharedFrameIndex)];
    // The excess time is carried over. With durations of 100 and a timer at 0, an elapsed of 250
    // leaves 150 and frame 1, and the next call moves on again. A timer exactly equal to the
    // duration stays on the frame, and a frame without a duration counts as 0. Without looping,
    // the last frame is held.
    if (sharedTimer > d) {
        sharedTimer -= d;
        if (sharedFrameIndex + 1 < frameCount)
            ++sharedFrameIndex;
        else if (looping)
            sharedFrameIndex = 0;
    }
}

void Animation::updateAll(double elapsed) {
    // The link is read after update returns, so an update must not destroy its own animation.
    for (Animation* a = firstListed; a; a = a->nextListed) a->update(elapsed);
}

const platform::MemberTable& Animation::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(),
                                   {
                                       field<&Animation::animID>("animID"),
                                       field<&Animation::animName>("animName"),
                                       field<&Animation::sharedTimer>("sharedTimer"),
                                       field<&Animation::sharedFrameIndex>("sharedFrameIndex"),
                                       operation<&Animation::update>("update"),
                                   });
    return table;
}

Sprite::Sprite(int ID, int atlasID, std::string name, int width, int height, int defaultAnimation)
    : Resource(ID, std::move(name), atlasID),
      width(width),
      height(height),
      defaultAnimation(defaultAnimation) {}

void Sprite::loadGraphics() {
    for (auto& [id, anim] : animations)
        if (anim) anim->loadGraphics();
}

void Sprite::unloadGraphics() {
    for (auto& [id, anim] : animations)
        if (anim) anim->unloadGraphics();
}

ActorType::ActorType(int ID, int atlasID, std::string name, int groupID, int spriteID,
                     OrderedTable<std::string, BehaviorInstance> behaviorValues, BodyDef bodyDef,
                     int physicsMode, bool autoScale, bool pausable, bool ignoreGravity)
    : Resource(ID, std::move(name), atlasID),
      groupID(groupID),
      spriteID(spriteID),
      behaviorValues(std::move(behaviorValues)),
      bodyDef(bodyDef),
      physicsMode(physicsMode),
      autoScale(autoScale),
      pausable(pausable),
      ignoreGravity(ignoreGravity) {}

// The game data always names an existing sprite; a missing one has nothing to load.
void ActorType::loadGraphics() {
    // The sprite is looked up on each call, so no pointer to it is kept that could outlive it.
    // Without a DataAccess nothing happens.
    DataAccess* data = DataAccess::current();
    if (Resource* sprite = data ? data->findResource(spriteID) : nullptr) sprite->loadGraphics();
}

void ActorType::unloadGraphics() {
    DataAccess* data = DataAccess::current();
    if (Resource* sprite = data ? data->findResource(spriteID) : nullptr) sprite->unloadGraphics();
}

}  // namespace zentrel
