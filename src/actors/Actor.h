#pragma once
// The game object: everything that moves, animates, collides or carries behaviours in a scene.
// An actor is a display sprite whose children are its animations; on top of that it keeps a
// logical position in pixels, its animations by name, a physics body (physics mode 0), its
// listener lists and the tables of its contacts.
//
// Units: pixels and degrees on the actor, physics units (pixels / Engine::physicsScale) and
// radians on the body.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "actors/physics/BodyOwner.h"
#include "actors/physics/Contact.h"
#include "actors/physics/PhysicsBody.h"
#include "actors/physics/WorldManifold.h"
#include "core/ActorBase.h"
#include "core/BehaviorManagerBase.h"
#include "core/Listeners.h"
#include "ds/IntHashTable.h"
#include "models/AngleHolder.h"
#include "models/Behavior.h"
#include "models/LocationHolder.h"
#include "models/OrderedTable.h"
#include "models/Shapes.h"
#include "motion/easing/IEasing.h"
#include "platform/Matrix.h"
#include "platform/Members.h"
#include "platform/Point.h"
#include "platform/Sprite.h"

namespace zentrel {

class AbstractAnimation;
class ActorType;
class Collision;
class Engine;
class G;
class Group;
class Label;
class Mask;
class Sprite;

// What the constructor builds the body or the mask from: nothing, a number (read as nothing),
// one shape, a list of shapes (terrain), the edges of a terrain outline, or a collision mask
// handed in whole.
using ActorShape = std::variant<std::monostate, double, ShapeDef, std::vector<BuiltShape>,
                                std::vector<EdgeDef>, std::shared_ptr<Mask>>;

// The constructor's arguments; an argument left alone takes its default.
struct ActorArgs {
    Engine* engine = nullptr;
    int ID = 0;
    int groupID = 0;
    double x = 0;  // physics units
    double y = 0;
    int layerID = 0;
    double width = 32;  // pixels
    double height = 32;
    // The actor has pictures: its animations come from the sprite of actorType.
    Sprite* sprite = nullptr;
    // The behaviours to attach; none takes the actor type's.
    const OrderedTable<std::string, BehaviorInstance>* behaviorValues = nullptr;
    ActorType* actorType = nullptr;
    std::optional<BodyDef> bodyDef;
    bool isSensor = false;
    bool isStationary = false;
    bool isKinematic = false;
    bool canRotate = false;
    ActorShape shape;
    int typeID = 0;
    bool autoScale = true;
    bool ignoreGravity = false;
    int physicsMode = 0;
    // Regions and terrain regions build on the actor; the construction treats them apart.
    BodyOwner::Kind kind = BodyOwner::Kind::Actor;
};

class Actor : public platform::Sprite, public ActorBase, public BodyOwner {
public:
    // Added to a group ID for the group's key in the engine's collision-listener table.
    static inline int GROUP_OFFSET = 1000000;
    static constexpr double DEG_TO_RAD = 0.01745329251994278;
    static constexpr double RAD_TO_DEG = 57.29577951308402;
    // The other actor of the collision being delivered.
    static inline Actor* lastCollided = nullptr;
    // Scratch points and normal of the contact being turned into a collision record.
    static inline WorldManifold manifold;

    // Actors live in shared ownership: layers hold them as display objects.
    static std::shared_ptr<Actor> create(const ActorArgs& args);
    explicit Actor(const ActorArgs& args);
    ~Actor() override;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // A box of width × height pixels centred on the body origin, in physics units.
    static PolygonDef createBox(double width, double height);
    // Scales a circle's radius, or a polygon's vertices about centre, by factor.
    static void scaleShape(ShapeDef& shape, Vec2 centre, double factor);

    // ---- identity, type and group ---------------------------------------------------------
    Engine* engine = nullptr;
    double createTime = 0;
    int ID = 0;
    int groupID = 0;
    // layerID, colX, colY, cacheWidth and cacheHeight are ActorBase's.
    int typeID = 0;
    ActorType* type = nullptr;                              // owned by the game data
    const std::vector<int>* groupsToCollideWith = nullptr;  // the game model's list, or none

    // ---- state flags ----------------------------------------------------------------------
    bool recycled = false;
    bool paused = false;
    bool isRegion = false;
    bool isTerrainRegion = false;
    bool isTerrain = false;
    bool destroyed = false;
    bool drawActor = true;
    bool isHUD = false;
    bool alwaysSimulate = false;
    bool isCamera = false;
    bool killLeaveScreen = false;
    int physicsMode = 0;
    bool autoScale = true;
    bool dead = false;
    bool dying = false;
    bool fixedRotation = false;
    bool ignoreGravity = false;
    bool defaultGravity = false;
    bool collidable = true;
    bool solid = true;
    bool resetOrigin = true;

    // ---- position, angle and scale (pixels, degrees) ------------------------------------
    double realX = 0, realY = 0;
    double realAngle = 0;
    double realScaleX = 1, realScaleY = 1;
    double lastX = -1000, lastY = -1000;
    double lastAngle = 0;
    platform::Point lastScale{1, 1};

    // ---- what the engine's every-step pass reads --------------------------------------------
    // Kept together, next to the flags and the position above: a pass over many actors then
    // touches few cache lines of each. contacts, regionContacts and contactCount are
    // BodyOwner's: the contact listener writes them.
    PhysicsBody body;
    platform::Point bodyScale{1, 1};
    bool handlesCollisions = true;
    bool updateMatrix = true;
    bool isOnScreenCache = false;
    // Smooth motion: the frame end moves the drawing toward the position by steps.
    bool smoothMove = false;
    bool firstMove = false;
    bool snapOnSet = false;
    int mouseState = 0;
    int positionListenerCount = 0;
    int collisionListenerCount = 0;
    double xSpeed = 0, ySpeed = 0, rSpeed = 0;
    // 1 while a tween of tweenAngle (tweenLoc) runs, else 0: a newer tween replaces the running
    // one, so at most one runs, and one replaced or applied at once must not hold the actor.
    int activeAngleTweens = 0;
    int activePositionTweens = 0;
    std::shared_ptr<AbstractAnimation> currAnimation;
    ListenerList<double> whenUpdatedListeners;
    ListenerList<int> mouseOverListeners;

    // ---- what the frame end reads besides the above ---------------------------------------
    // Right after the step's fields, for the same reason.
    double drawX = 0, drawY = 0;
    platform::Point currOrigin;
    platform::Point transformPoint;
    platform::Matrix transformMatrix;

    // ---- smooth motion --------------------------------------------------------------------
    double moveMultiplier = 0.33;
    double moveXDistance = 0, moveYDistance = 0;
    double minMove = 3;
    double maxMove = 99999;

    // ---- animation, drawing and tweens -----------------------------------------------------
    double originX = 0, originY = 0;
    platform::Point currOffset;
    platform::Matrix drawMatrix;
    // What the position and angle tweens move; the step applies them while they run.
    std::shared_ptr<LocationHolder> tweenLoc = std::make_shared<LocationHolder>();
    std::shared_ptr<AngleHolder> tweenAngle = std::make_shared<AngleHolder>();
    std::string currAnimationName;
    OrderedTable<std::string, std::shared_ptr<AbstractAnimation>> animationMap;
    OrderedTable<std::string, std::shared_ptr<platform::BitmapData>> backupAnimationMap;
    bool animsBackedUp = false;
    bool tint = false;
    zentrel::Sprite* sprite = nullptr;  // the sprite resource, owned by the game data
    // Per animation: its fixture definitions (physics mode 0).
    OrderedTable<std::string, std::vector<FixtureDef>> shapeMap;
    OrderedTable<std::string, Vec2> originMap;
    std::string defaultAnim;
    Label* label = nullptr;
    std::vector<std::shared_ptr<platform::DisplayObject>> attachedImages;

    // ---- behaviours and listeners ---------------------------------------------------------
    // Built by the behaviours service; none until it exists.
    std::unique_ptr<BehaviorManagerBase> behaviors;
    platform::ValueMap registry;
    ListenerList<> whenCreatedListeners;
    ListenerList<G&, double, double> whenDrawingListeners;
    ListenerList<> whenKilledListeners;
    ListenerList<bool, bool, bool, bool> positionListeners;
    ListenerList<Collision&> collisionListeners;
    // Every list to which one of the actor's scripts added a listener, each once in first-use
    // order, and under index i the removers of the listeners added to list i (kept and
    // overwritten index by index after removeAllListeners).
    std::vector<const void*> allListenerReferences;
    std::map<int, std::vector<std::function<void()>>> allListeners;

    // ---- mouse and screen state -----------------------------------------------------------
    bool lastScreenState = false;
    bool lastSceneState = false;

    // ---- physics body and contacts ----------------------------------------------------------
    // contacts, regionContacts and contactCount are BodyOwner's: the contact listener writes them.
    std::optional<BodyDef> bodyDef;
    bool continuousCollision = false;
    // Mass and rotational inertia the actor puts on its body; none for bodies made from shapes.
    std::optional<PhysicsBody::MassData> md;
    // One record per live ordinary contact, under the contact's key, for the contact's whole life.
    IntHashTable<std::shared_ptr<Collision>> collisions{16};
    int collisionsCount = 0;

    // ---- simple collision -------------------------------------------------------------------
    std::shared_ptr<Mask> HITBOX;
    std::shared_ptr<Mask> _mask;
    std::shared_ptr<Mask> colMask;
    Vec2 dummy, zero;  // scratch vectors of impulses and setters
    double _x = 0, _y = 0;
    double _moveX = 0, _moveY = 0;
    IntHashTable<std::shared_ptr<Collision>> simpleCollisions{16};
    platform::Point _point;
    std::vector<Actor*> collidedList;
    int listChecked = 0;

    // ---- simple collision: queries, records and movement (ActorSimple.cpp) ------------------
    // Per animation: its collision mask (physics modes 1 and 2).
    OrderedTable<std::string, std::shared_ptr<Mask>> maskMap;
    // Tests place the actor's origin at (x, y) pixels and put it back afterwards. The first
    // actor of the group (not this one, collidable, not retired) whose box touches this actor's
    // and whose mask meets this actor's mask; colMask becomes the other side's mask.
    Actor* collide(int groupID, double x, double y);
    // Every such actor not yet in `into`, appended in group order.
    void collideInto(int groupID, double x, double y, std::vector<Actor*>& into);
    // The group read from the text as atoi reads it, collected into collidedList; the last actor
    // this call appended, or null.
    Actor* collideTypes(std::string_view group, double x, double y);
    // The groups this actor's box collides with (HITBOX's collideTypes; `groups` is only the
    // caller's list and is not read), regions left out, collected into collidedList.
    Actor* collideTypes(const std::vector<int>* groups, double x, double y);
    Actor* collideWith(Actor* other, double x, double y);
    void clearCollidedList();
    // A record (and a mirror in the other actor) for every actor of collidedList not handled
    // yet; a region only takes the actor in and gets no record. The last solid record, or null.
    Collision* getAllCollisionInfo(double xDir, double yDir);
    // False for a region (which takes the actor in and leaves info alone).
    bool fillCollisionInfo(Collision& info, Actor* other, double xDir, double yDir);
    // Stores the record under a new key, or refreshes the pair's record under its old key.
    std::shared_ptr<Collision> addCollision(std::shared_ptr<Collision> info);
    // The key of the record of this pair of masks (either order), or -1.
    int alreadyCollided(const Mask* maskA, const Mask* maskB);
    // Marks every record and its mirror as not hit again.
    void clearCollisionInfoList();
    // Delivers the records hit again: the actor's own listeners, then the engine's dispatch.
    // Records missing an actor are not delivered.
    void handleCollisionsSimple();
    // From the actor's centre to its box's edge on that side (the box hit last when it is a Hitbox).
    double adjustByWidth(bool right) const;
    double adjustByHeight(bool bottom) const;
    // Moves by (x, y) pixels; with groups, a move whose destination overlaps something (or any
    // move with sweep) goes one pixel at a time, entering the regions it passes and stopping each
    // axis flush against the first solid obstacle, with that axis's speed set to 0.
    void moveActorBy(double x, double y, const std::vector<int>* groups, bool sweep = false);
    void moveActorTo(double x, double y, const std::vector<int>* groups, bool sweep = false);
    void moveActorTowards(double x, double y, double distance, const std::vector<int>* groups,
                          bool sweep = false);

    // ---- regions without physics (ActorSimple.cpp) -------------------------------------------
    // A region's mask in the no-physics mode: one box of the whole-pixel parts of width and
    // height, at (0, 0), not solid, in the region group; it is HITBOX and the shape. Called by
    // the region's construction instead of a body.
    void installRegionHitbox(double width, double height);
    // Whether this region's box still meets the actor's HITBOX where both are now: the region
    // drops a contained actor for which it does not.
    bool regionStillHolds(Actor& actor);

    // ---- ActorBase ------------------------------------------------------------------------
    bool isAlive() const override { return !dead && !dying && !recycled; }
    bool isPaused() const override { return paused; }
    // Whether the engine's pause stops it: its type is pausable.
    bool isPausable() const;
    void pause() override;
    void unpause() override;
    int getGroupID() const override;
    void setLocation(double x, double y) override;
    std::shared_ptr<platform::DisplayObject> getDisplayObject() override { return shared_from_this(); }
    Actor* asActor() override { return this; }

    // ---- animations and shapes ----------------------------------------------------------------
    // Adds an animation with its collision shapes and origin. A missing image gives a 16 × 16
    // placeholder frame. frameWidth and frameHeight are accepted and not used.
    void addAnim(int animID, const std::string& name, std::shared_ptr<platform::BitmapData> image,
                 int frameCount, int frameWidth, int frameHeight, int framesAcross, int framesDown,
                 double originX, double originY, const std::vector<int>* durations, bool looping,
                 const OrderedTable<int, FixtureDef>* shapes);
    void addAnimation(const std::string& name, std::shared_ptr<AbstractAnimation> animation);
    const std::string& getAnimation() const { return currAnimationName; }
    int getCurrentFrame() const;
    int getNumFrames() const;
    std::shared_ptr<platform::BitmapData> getCurrentImage();
    // Shows another animation; rebuilds the body's fixtures when its shapes differ from the
    // current one's. An unknown name or the current one changes nothing.
    void switchAnimation(const std::string& name);
    void setAnimation(const std::string& name) { switchAnimation(name); }
    void switchToDefaultAnimation();
    void setCurrentFrame(int frame);
    bool isAnimationPlaying() const;
    // Extra fixtures in pixels relative to the actor's top-left corner (mode 0 with a body only).
    void addRectangularShape(double x, double y, double w, double h);
    void addCircularShape(double x, double y, double r);
    void addVertex(std::vector<Vec2>& vertices, double x, double y) const;
    void addPolygonShape(const std::vector<Vec2>& vertices);

    // ---- drawing and filters ------------------------------------------------------------------
    void drawImage(G& g);
    bool drawsImage() const { return drawActor; }
    void enableActorDrawing() { setDrawing(true); }
    void disableActorDrawing() { setDrawing(false); }
    void enableSmoothMotion() { smoothMove = true; }
    void clearFilters();
    // The blend of every sheet animation's untinted drawing: "ADD", "MULTIPLY", "SCREEN", or any
    // other text for normal.
    void setBlendMode(const std::string& mode);
    // Applies the first filter of the list: a tint recolours the drawing; a negative, grayscale
    // or colour-matrix filter rewrites the pixels of this actor's own copies of its sheets.
    void setFilter(const platform::ValueList& filters);

    // ---- behaviours and values ------------------------------------------------------------------
    // Sets every behaviour enabled, in list order, without running any init.
    void enableAllBehaviors();
    platform::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    // Messages by method name: to the enabled behaviour of that name, or to every enabled one.
    platform::Value say(const std::string& behaviorName, const std::string& message,
                        const platform::ValueList& args);
    platform::Value shout(const std::string& message, const platform::ValueList& args);
    void setValue(const std::string& behaviorName, const std::string& attributeName,
                  const platform::Value& value);
    bool hasBehavior(const std::string& behaviorName) const;
    void enableBehavior(const std::string& behaviorName);
    void disableBehavior(const std::string& behaviorName);
    bool isBehaviorEnabled(const std::string& behaviorName) const;
    platform::Value getActorValue(const std::string& name) const { return registry.get(name); }
    void setActorValue(const std::string& name, const platform::Value& value) { registry.set(name, value); }
    // Whether the actor holds a value of that name, as a Bool.
    platform::Value hasActorValue(const std::string& name) const { return registry.has(name); }

    // ---- identity, order ----------------------------------------------------------------------
    int getID() const { return ID; }
    std::string getName() const { return name; }
    int getLayerID() const { return layerID; }
    int getLayerOrder() const;
    ActorType* getType() const;
    Group* getGroup() const;
    bool getIsRegion() const { return isRegion; }
    bool getIsTerrainRegion() const { return isTerrainRegion; }
    double getWidth() const { return cacheWidth; }
    double getHeight() const { return cacheHeight; }
    int getZIndex() const;
    void bringToFront();
    void bringForward();
    // Layer moves; HUD actors stay on the HUD layer.
    void moveToLayer(int refType, const std::string& ref);
    void sendToBack();
    void sendBackward();
    // Order among the children of the actor's display parent (0 is the rearmost), HUD too.
    void setZIndex(int index);
    void moveToBottom();
    void moveToTop();
    void moveDown();
    void moveUp();
    bool alwaysSimulates() const { return alwaysSimulate; }
    std::string toString() const;

    // ---- position (pixels) --------------------------------------------------------------------
    // The left (top) edge of the frame; rounded to the nearest whole pixel (halves up) when round.
    double getX(bool round = true) const;
    double getY(bool round = true) const;
    double getXCenter() const;
    double getYCenter() const;
    double getScreenX() const;
    double getScreenY() const;
    // x is the frame's left edge in pixels.
    void setX(double x, bool resetSpeed = false, bool noCollision = false);
    void setY(double y, bool resetSpeed = false, bool noCollision = false);
    void resetReal(double x, double y);
    // Moves the pivot to (x, y) pixels from the frame's top-left corner without moving the frame.
    void setOriginPoint(int x, int y);
    virtual void follow(Actor* leader);
    void followWithOffset(Actor* leader, int ox, int oy);

    // ---- motion (velocities in physics units per second) ----------------------------------
    double getXVelocity() const;
    double getYVelocity() const;
    void setXVelocity(double v);
    void setYVelocity(double v);
    // angle in degrees, 0 to the right, 90 down.
    void setVelocity(double angle, double speed);
    void accelerateX(double dx);
    void accelerateY(double dy);
    void accelerate(double angle, double speed);
    double getAngle() const;
    double getAngleInDegrees() const;
    void setAngle(double angle, bool inRadians = true);
    void rotate(double angle, bool inRadians = true);
    double getAngularVelocity() const;
    void setAngularVelocity(double w);
    void changeAngularVelocity(double dw);
    void push(double dirX, double dirY, double magnitude);
    void pushInDirection(double angle, double magnitude);
    void applyImpulse(double dirX, double dirY, double strength);
    void applyImpulseInDirection(double angle, double strength);
    void applyTorque(double torque);

    // ---- body and material --------------------------------------------------------------------
    PhysicsBody getBody() const { return body; }
    double getPhysicsWidth() const;
    double getPhysicsHeight() const;
    void enableRotation();
    void disableRotation();
    void setIgnoreGravity(bool flag);
    bool ignoresGravity() const;
    double getFriction() const;
    double getBounciness() const;
    double getMass() const;
    double getAngularMass() const;
    double getLinearDamping() const;
    double getAngularDamping() const;
    void setFriction(double f);
    void setBounciness(double b);
    void setMass(double m);
    void setAngularMass(double i);
    void setLinearDamping(double d);
    void setAngularDamping(double d);
    // Makes the body from shapes: a list (or an outline's edges) gives solid terrain fixtures,
    // one shape a fixture in the body's group. Positions come from the display position.
    void initBody(int groupID, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                  const ActorShape& shape);
    // Makes the body from a ready definition, without fixtures.
    void initFromBody(BodyDef def);
    // Rescales the body's circles and polygons from bodyScale to (scaleX, scaleY).
    void scaleBody(double scaleX, double scaleY);

    // ---- contacts and collision events ------------------------------------------------------
    // addContact and addRegionContact (BodyOwner's) record a contact that began; the contact
    // listener calls them for both actors. Forget one contact in this actor's tables only:
    void removeContact(const Contact& contact);
    void removeRegionContact(const Contact& contact);
    // One step's collision events (physics mode): a record made for every new contact, the points
    // of the others refreshed, then every record whose two actors handle collisions goes to the
    // actor's own collision listeners and then to the engine's dispatch.
    void handleCollisions();
    // Whether the step builds and delivers records: the actor has collision listeners, or the
    // engine has scene-wide ones under its type or its group.
    bool wantsCollisionEvents() const;
    // The other actor of the collision being delivered (null after any actor was destroyed).
    Actor* getLastCollidedActor() const { return lastCollided; }

    // ---- BodyOwner ----------------------------------------------------------------------------
    Kind bodyOwnerKind() const override;
    bool isRecycledOwner() const override { return recycled; }
    bool dropCollision(const Contact& contact) override;

    // ---- the step and the screen ---------------------------------------------------------------
    // One step of elapsed ms from a script's side: HUD and always-simulated actors are left to
    // the engine's own pass.
    void update(double elapsed) { innerUpdate(elapsed, true); }
    // One step: the mouse state and its listeners, the movement, the per-step listeners. Nothing
    // while paused, dying, dead, destroyed or the camera, nor with hudSkip for HUD and
    // always-simulated actors.
    virtual void innerUpdate(double elapsed, bool hudSkip);
    // Follows the body (mode 0) or moves by the speeds (modes 1 and 2), flags the matrix when
    // anything changed, and advances the animation when animate.
    void internalUpdate(double elapsed, bool animate);
    // The drawn position (smoothed when smoothMove) and the display transform from it.
    void updateDrawingMatrix();
    // The next mouse state from the current one and whether the pointer is over the actor:
    // 1 entered, 2 over, 3 pressed, 4 held, 5 released, -1 left, 0 away.
    static int nextMouseState(int current, bool over, bool pressed, bool down, bool released);
    // Smoothed drawing: the drawn coordinate moved towards the real one for one frame.
    double smoothedStep(double drawn, double real) const;
    bool isOnScreen() const;
    bool isInScene() const;
    virtual bool isMouseOver() const;
    bool isMouseHover() const;
    bool isMouseDown() const;
    bool isMousePressed() const;
    bool isMouseReleased() const;
    void killSelfAfterLeavingScreen() { killLeaveScreen = true; }

    // ---- life in the scene --------------------------------------------------------------------
    // Mode 2 only stops handling collisions; otherwise the actor handles them and its created
    // listeners run (the behaviours start first once their service exists).
    void initScripts();
    // Ends the actor for good, once: its body's contacts are ended and the body destroyed in the
    // engine's world, tweens cancelled, animations, tables, listeners and behaviours dropped. The
    // object itself stays valid (the engine keeps it until the scene ends), so a stale pointer
    // sees `destroyed`.
    void destroy();
    // Reports entering and leaving the screen and the scene to the actor's position listeners,
    // then to its group's and its type's.
    void checkScreenState();
    // Starts dying: the killed listeners of the actor, then of its type and of its group, run.
    // The engine takes the actor out at the frame end.
    void die();
    // Empties the actor's own listener lists, except the created listeners, and forgets what
    // its scripts registered elsewhere.
    void resetListeners();
    // Records that one of the actor's scripts added a listener to `list`; `remove` takes every
    // entry of that listener out of the list again.
    void registerListener(const void* list, std::function<void()> remove);
    template <class... A>
    void registerListener(ListenerList<A...>& list, const typename ListenerList<A...>::Handle& listener) {
        registerListener(&list, list.remover(listener));
    }
    // Takes every listener its scripts registered out of its list, on whatever owner; called
    // when the actor dies, is recycled or removed.
    void removeAllListeners();
    // Onto the engine's HUD layer and into its HUD table; the body always active (mode 0).
    void anchorToScreen();
    // Back onto the actor's layer; the body's always-active flag follows alwaysSimulate.
    void unanchorFromScreen();
    // Updated off screen too, through the engine's HUD table; with alterBody the body's
    // always-active flag follows (mode 0). Nothing when already so.
    void makeAlwaysSimulate(bool alterBody = true);
    void makeSometimesSimulate(bool alterBody = true);
    void removeAttachedImages();
    void resetBlendMode() { setBlendMode("NORMAL"); }

    // ---- tweens -------------------------------------------------------------------------------
    void fadeTo(double value, double duration = 1, motion::Ease easing = nullptr);
    void growTo(double scaleX = 1, double scaleY = 1, double duration = 1, motion::Ease easing = nullptr);
    void cancelTweens();
    // Tweens the frame's top-left corner to (x, y) pixels; a duration not above 0 moves it at once.
    void moveTo(double x, double y, double duration = 1, motion::Ease easing = nullptr);
    void moveBy(double dx, double dy, double duration = 1, motion::Ease easing = nullptr);
    // Tweens the angle to angle degrees.
    void spinTo(double angle, double duration = 1, motion::Ease easing = nullptr);
    void spinBy(double delta, double duration = 1, motion::Ease easing = nullptr);
    void onTweenPositionComplete();
    void onTweenAngleComplete();
    // Applies the running tweens' values and keeps the body's shapes at the actor's scale; run at
    // the end of every internal update.
    void updateTweenProperties();

    // ---- the shape property -------------------------------------------------------------------
    std::shared_ptr<Mask> get_shape() const { return _mask; }
    std::shared_ptr<Mask> set_shape(std::shared_ptr<Mask> mask);

    // ---- access by name -----------------------------------------------------------------------
    // The 122 field names in declaration order (with "shape" before "HITBOX").
    static const std::vector<std::string_view>& fieldNames();
    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    // The statics by name: GROUP_OFFSET, lastCollided and manifold read and write; createBox
    // and scaleShape read as functions. Null for another name; false when it cannot be written.
    static platform::Value getStatic(std::string_view name);
    static bool setStatic(std::string_view name, const platform::Value& value);
    std::string className() const override { return "com.zentrel.models.Actor"; }
    bool isDisplayObject() const override { return true; }

protected:
    bool hasBody() const;

private:
    void setDrawing(bool on);
    void addAnimationsOf(zentrel::Sprite& resource);
    void makeBodyOrMask(const ActorArgs& args, const ActorShape& shape);
    void placeAfterConstruction(const ActorArgs& args, const ActorShape& shape);
    bool shapesDiffer(const std::string& from, const std::string& to) const;
    void rebuildFixtures(const std::string& name, Vec2 offset, Vec2 origin);
    void redrawUntinted(AbstractAnimation& anim);
    void backUpSheets();
    static double displayWidth(const AbstractAnimation& anim);
    PhysicsBody makeBody(const BodyDef& def);
    // Mode 1 and 2 animations: the animation's boxes (cut to its frame, with a log line, where
    // they reach outside it) as the list mask of the animation.
    void addMasks(const std::string& animName, const OrderedTable<int, HitboxDef>& shapes, int frameWidth,
                  int frameHeight);
    // Whether this actor, placed where it is, meets o by the mask rule of collide; hit is the
    // other side's mask that met.
    bool masksMeet(Actor& o, std::shared_ptr<Mask>& hit);
    void sweepAxis(bool horizontal, double distance, const std::vector<int>* groups, bool sweep);
    double adjustBy(bool horizontal, bool farSide) const;
    // "Actor <ID> of type <typeID> "<type name>": " + what, for log lines.
    std::string describe(const std::string& what) const;
    static double displayHeight(const AbstractAnimation& anim);
};

}  // namespace zentrel
