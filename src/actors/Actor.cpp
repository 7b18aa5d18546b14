// Construction of an actor, its animations, drawing, filters, behaviours and identity.

#include "actors/Actor.h"

#include <cmath>

#include "actors/Mask.h"
#include "behavior/BehaviorManager.h"
#include "core/Engine.h"
#include "graphics/G.h"
#include "graphics/RegularLayer.h"
#include "graphics/SheetAnimation.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/Sprite.h"
#include "platform/Log.h"
#include "platform/ObjectArena.h"

namespace zentrel {

namespace {

// The stand-by animation every actor carries besides its sprite's.
const std::vector<int> standByDurations{1000};

std::string describeType(const ActorType* type, int typeID) {
    if (!type) return "Actor type " + std::to_string(typeID);
    return "Actor type " + std::to_string(type->ID) + " \"" + type->name + "\"";
}

}  // namespace

std::shared_ptr<Actor> Actor::create(const ActorArgs& args) {
    return platform::makeInArena<Actor>(args);
}

Actor::Actor(const ActorArgs& args) {
    contacts = std::make_unique<IntHashTable<Contact>>(16);
    regionContacts = std::make_unique<IntHashTable<Contact>>(16);
    contacts->reuseIterator = regionContacts->reuseIterator = collisions.reuseIterator =
        simpleCollisions.reuseIterator = true;
    physicsMode = args.physicsMode;
    // Without physics a mode 0 actor becomes a mode 1 actor. The position and animation code below
    // tests the member and not args.physicsMode, so the switch has to come before it.
    if (Engine::NO_PHYSICS && physicsMode == 0) physicsMode = 1;
    ActorShape shape = args.shape;

    HITBOX = std::make_shared<Mask>();
    set_shape(HITBOX);
    x = y = rotation = 0;
    solid = !args.isSensor;
    // args.x and args.y come in physics units. Modes 1 and 2 turn the display position into pixels
    // here: with a physicsScale of 10, an x of 3 becomes 30. Mode 0 takes the 3 as it is, and colX
    // and realX start from the unscaled value in every mode.
    if (physicsMode > 0) {
        x = args.x * Engine::physicsScale;
        y = args.y * Engine::physicsScale;
    } else {
        x = args.x;
        y = args.y;
    }
    colX = realX = args.x;
    colY = realY = args.y;
    autoScale = args.autoScale;
    ignoreGravity = defaultGravity = args.ignoreGravity;

    name = "Unknown";
    ID = args.ID;
    layerID = args.layerID;
    typeID = args.typeID;
    groupID = args.groupID;
    engine = args.engine ? args.engine : Engine::engine;
    if (GameModel* model = GameModel::instance())
        groupsToCollideWith = model->groupsCollidesWith.find(groupID);

    sprite = args.sprite;
    zentrel::Sprite* resource = nullptr;
    if (const ActorType* ofType = args.actorType) {
        Data* data = Data::instance();
        // The animations come from the sprite under the actor type's spriteID, not from
        // args.sprite. The cast makes a resource of another kind count as missing, just like an
        // unknown ID.
        resource = data ? dynamic_cast<zentrel::Sprite*>(data->findResource(ofType->spriteID)) : nullptr;
        if (!resource)
            platform::trace(describeType(ofType, typeID) + ": sprite " + std::to_string(ofType->spriteID) +
                            " does not exist; the actor has only its stand-by animation");
    } else if (sprite) {
        platform::trace("Actor " + std::to_string(ID) + " of type " + std::to_string(typeID) +
                        ": a sprite without an actor type; the actor has only its stand-by animation");
    }
    if (sprite && resource) {
        // An actor lacking the sprite or the resource skips this lookup. While type is null,
        // isPausable answers false, so pause and unpause do nothing.
        if (Data* data = Data::instance()) type = dynamic_cast<ActorType*>(data->findResource(typeID));
        addAnimationsOf(*resource);
    }
    // This goes in even when the sprite gave no animations, so animationMap has an entry before
    // the body is made. With no shapes passed, it adds nothing to shapeMap.
    addAnim(-1, "recyclingDefault", nullptr, 1, 1, 1, 1, 1, 1, 1, &standByDurations, false, nullptr);

    isRegion = args.kind == Kind::Region;
    isTerrainRegion = args.kind == Kind::Terrain;
    makeBodyOrMask(args, shape);
    // Switching can rebuild the body's fixtures from the new animation's shapes, so the body or
    // mask has to exist and the animations have to be in their maps by now.
    switchToDefaultAnimation();
    placeAfterConstruction(args, shape);

    // Built now, started by initScripts.
    auto manager = std::make_unique<BehaviorManager>();
    const auto* values = args.behaviorValues;
    // A null table falls back to the type's behaviours. An empty table handed in counts as given,
    // and the type's are then not used.
    if (!values && args.actorType) values = &args.actorType->behaviorValues;
    Engine::initBehaviors(*manager, values, this, engine, false);
    // The field is filled after initBehaviors returns, so while that runs, say, shout and getValue
    // on this actor find no manager and give an empty Value.
    behaviors = std::move(manager);
}

Actor::~Actor() = default;

void Actor::addAnimationsOf(zentrel::Sprite& resource) {
    for (auto& [animID, anim] : resource.animations) {
        if (!anim) continue;
        const auto& img = anim->imgData;
        const int across = anim->framesAcross, down = anim->framesDown;
        const int w = img ? img->width() : 0, h = img ? img->height() : 0;
        // A sheet 100 pixels wide with 3 frames across gives a frame width of 33, the remainder
        // being dropped. A missing image or a count of 0 gives 0 instead of a division by zero.
        // The masks added below are cut to this size.
        const int frameWidth = across > 0 ? static_cast<int>(std::floor(static_cast<double>(w) / across)) : 0;
        const int frameHeight = down > 0 ? static_cast<int>(std::floor(static_cast<double>(h) / down)) : 0;
        addAnim(anim->animID, anim->animName, img, anim->frameCount, frameWidth, frameHeight, across, down,
                anim->originX, anim->originY, &anim->durations, anim->looping,
                physicsMode == 0 ? &anim->physicsShapes : nullptr);
        if (physicsMode > 0) addMasks(anim->animName, anim->simpleShapes, frameWidth, frameHeight);
    }
}

void Actor::addAnim(int animID, const std::string& animName, std::shared_ptr<platform::BitmapData> image,
                    int frameCount, int frameWidth, int frameHeight, int framesAcross, int framesDown,
                    double animOriginX, double animOriginY, const std::vector<int>* durations, bool looping,
                    const OrderedTable<int, FixtureDef>* shapes) {
    // Simple-mode masks arrive with the collision masks; only mode 0 keeps shapes here.
    if (shapes && physicsMode == 0) {
        std::vector<FixtureDef> collected;
        collected.reserve(shapes->size());
        for (const auto& [id, def] : *shapes) collected.push_back(def);
        shapeMap.set(animName, std::move(collected));
    }
    Animation* model = nullptr;
    // The model stays null without a sprite, or when the sprite has no entry under animID.
    if (sprite)
        if (auto* a = sprite->animations.find(animID)) model = a->get();
    auto anim = SheetAnimation::create(std::move(image), frameCount, framesAcross, framesDown, durations,
                                       looping, model);
    animationMap.set(animName, anim);
    originMap.set(animName, Vec2{animOriginX, animOriginY});
}

// Fills animationMap alone: an animation added this way gets no originMap or shapeMap entry,
// unlike one from addAnim.
void Actor::addAnimation(const std::string& animName, std::shared_ptr<AbstractAnimation> animation) {
    animationMap.set(animName, std::move(animation));
}

int Actor::getCurrentFrame() const {
    auto* sheet = dynamic_cast<SheetAnimation*>(currAnimation.get());
    return sheet ? sheet->getCurrentFrame() : 0;
}

int Actor::getNumFrames() const {
    auto* sheet = dynamic_cast<SheetAnimation*>(currAnimation.get());
    return sheet ? sheet->getNumFrames() : 0;
}

std::shared_ptr<platform::BitmapData> Actor::getCurrentImage() {
    return currAnimation ? currAnimation->getCurrentImage() : nullptr;
}

void Actor::setCurrentFrame(int frame) {
    if (currAnimation) currAnimation->setFrame(frame);
}

// An actor without a current animation counts as playing, so false means that one exists and has
// finished.
bool Actor::isAnimationPlaying() const {
    return !currAnimation || !currAnimation->isFinished();
}

void Actor::switchToDefaultAnimation() {
    if (!sprite || sprite->animations.empty()) return;
    const Animation* chosen = nullptr;
    if (auto* found = sprite->animations.find(sprite->defaultAnimation)) chosen = found->get();
    if (!chosen) {
        platform::trace(describeType(type, typeID) + ": default animation " +
                        std::to_string(sprite->defaultAnimation) + " of sprite " +
                        std::to_string(sprite->ID) + " does not exist; showing its first animation");
        // A default that is listed but null ends up here too, not just an unknown ID. The table is
        // not empty, as checked above, but its first entry may itself be null, hence the check
        // that follows.
        chosen = sprite->animations.begin()->second.get();
    }
    if (!chosen) return;
    defaultAnim = chosen->animName;
    switchAnimation(defaultAnim);
    // Rewinds even when switchAnimation changed nothing because the default was already showing.
    setCurrentFrame(0);
}

double Actor::displayWidth(const AbstractAnimation& anim) {
    auto* sheet = dynamic_cast<const SheetAnimation*>(&anim);
    return sheet ? sheet->frameWidth : 0;
}

double Actor::displayHeight(const AbstractAnimation& anim) {
    auto* sheet = dynamic_cast<const SheetAnimation*>(&anim);
    return sheet ? sheet->frameHeight : 0;
}

void Actor::setDrawing(bool on) {
    drawActor = on;
    // Every animation in the map gets the flag, so a later switch shows one in the right state.
    // The current one is set again below in case the map does not hold it.
    for (auto& [n, anim] : animationMap)
        if (auto display = std::dynamic_pointer_cast<platform::DisplayObject>(anim)) display->visible = on;
    if (auto display = std::dynamic_pointer_cast<platform::DisplayObject>(currAnimation))
        display->visible = on;
}

void Actor::drawImage(G& g) {
    if (!currAnimation) return;
    double dx = g.x, dy = g.y;
    if (g.drawActor) {
        dx += Engine::cameraX;
        dy += Engine::cameraY;
    }
    // Any turn needs the correction, not only a positive one.
    if (realAngle != 0) {
        // Rebuilds the matrix of the picture turned about its centre and shifts the drawing by its
        // difference from transformMatrix. With SCALE and both scales 1, a 32 by 32 actor at (100,
        // 100) turned by 180 degrees goes from (16, 16) to (-16, -16) and then to (84, 84), so dx
        // grows by transformMatrix.tx - 84. The draw call gets this offset and the angle, not
        // drawMatrix.
        drawMatrix = platform::Matrix();
        transformPoint = {-cacheWidth * Engine::SCALE * 0.5, -cacheHeight * Engine::SCALE * 0.5};
        drawMatrix.translate(-transformPoint.x * Engine::SCALE, -transformPoint.y * Engine::SCALE);
        drawMatrix.scale(realScaleX, realScaleY);
        drawMatrix.rotate(realAngle * DEG_TO_RAD);
        drawMatrix.translate(colX * Engine::SCALE, colY * Engine::SCALE);
        dx += transformMatrix.tx - drawMatrix.tx;
        dy += transformMatrix.ty - drawMatrix.ty;
    }
    currAnimation->draw(g, dx, dy, realAngle * DEG_TO_RAD, g.alpha);
}

void Actor::redrawUntinted(AbstractAnimation& anim) {
    auto* sheet = dynamic_cast<SheetAnimation*>(&anim);
    if (!sheet) return;
    // Both flags are cleared before updateBitmap, so the redraw runs with the tint off.
    sheet->needsUpdate = false;
    sheet->tint = false;
    sheet->updateBitmap();
}

void Actor::clearFilters() {
    if (animsBackedUp) {
        for (auto& [animName, saved] : backupAnimationMap) {
            auto* anim = animationMap.find(animName);
            auto* sheet = anim ? dynamic_cast<SheetAnimation*>(anim->get()) : nullptr;
            if (!sheet || !saved) continue;
            // The saved pixels are copied into the sheet's existing bitmap, and the backup itself
            // is kept, so a later filter can be cleared the same way.
            if (auto image = sheet->getBitmap())
                image->copyPixels(
                    *saved, {0, 0, static_cast<double>(saved->width()), static_cast<double>(saved->height())},
                    {0, 0});
            redrawUntinted(*sheet);
        }
    } else if (tint) {
        for (auto& [animName, anim] : animationMap)
            if (anim) redrawUntinted(*anim);
    }
    // No tint is left on any animation, so the flag that says one is applied goes too. The actor
    // keeps drawing from its own copies, so animsBackedUp stays.
    tint = false;
}

void Actor::enableAllBehaviors() {
    if (auto* manager = dynamic_cast<BehaviorManager*>(behaviors.get()))
        for (const auto& b : manager->list()) b->enabled = true;
}

// This and the other behaviour calls below accept an actor whose behaviors is null, as during
// construction: values come back empty, questions answer false and commands do nothing.
platform::Value Actor::say(const std::string& behaviorName, const std::string& message,
                           const platform::ValueList& args) {
    return behaviors ? behaviors->call2(behaviorName, message, args) : platform::Value();
}

platform::Value Actor::shout(const std::string& message, const platform::ValueList& args) {
    return behaviors ? behaviors->call(message, args) : platform::Value();
}

void Actor::setValue(const std::string& behaviorName, const std::string& attributeName,
                     const platform::Value& value) {
    if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}

bool Actor::hasBehavior(const std::string& behaviorName) const {
    return behaviors && behaviors->hasBehavior(behaviorName);
}

void Actor::enableBehavior(const std::string& behaviorName) {
    if (behaviors) behaviors->enableBehavior(behaviorName);
}

void Actor::disableBehavior(const std::string& behaviorName) {
    if (behaviors) behaviors->disableBehavior(behaviorName);
}

bool Actor::isBehaviorEnabled(const std::string& behaviorName) const {
    return behaviors && behaviors->isBehaviorEnabled(behaviorName);
}

platform::Value Actor::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : platform::Value();
}

int Actor::getLayerOrder() const {
    if (!engine) return -1;
    auto layer = engine->layers.get(layerID);
    return layer ? layer->order : -1;
}

// Looks the type up by typeID on each call, so it can find one where the type field is null, as
// for an actor built without a sprite. A typeID of -1 means no type.
ActorType* Actor::getType() const {
    if (typeID == -1) return nullptr;
    Data* data = Data::instance();
    return data ? dynamic_cast<ActorType*>(data->findResource(typeID)) : nullptr;
}

Group* Actor::getGroup() const {
    return engine ? engine->getGroup(getGroupID(), this) : nullptr;
}

int Actor::getZIndex() const {
    return parent() ? parent()->getChildIndex(this) : -1;
}

void Actor::bringToFront() {
    if (!isHUD && engine) engine->bringToFront(*this);
}

void Actor::bringForward() {
    if (!isHUD && engine) engine->bringForward(*this);
}

std::string Actor::toString() const {
    return "[Actor " + std::to_string(ID) + "," + name + "]";
}

// A paused body is pinned where it is: with only its listeners held, it would glide on at its
// velocity and fall under gravity while the game stands still.
bool Actor::isPausable() const {
    return type && type->pausable;
}

void Actor::pause() {
    if (!isPausable()) return;
    paused = true;
    // Modes 1 and 2 have no body to hold; there the paused flag alone stops the actor.
    if (physicsMode == 0 && body) body.setPaused(true);
}

void Actor::unpause() {
    if (!isPausable()) return;
    paused = false;
    if (physicsMode == 0 && body) body.setPaused(false);
}

std::shared_ptr<Mask> Actor::set_shape(std::shared_ptr<Mask> mask) {
    if (mask == _mask) return _mask;
    // The old mask is detached while _mask still holds it, since the assignment below may drop its
    // last reference. A null mask leaves the actor with none.
    if (_mask) _mask->assignTo(nullptr);
    _mask = std::move(mask);
    if (_mask) _mask->assignTo(this);
    return _mask;
}

}  // namespace zentrel
