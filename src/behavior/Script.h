#pragma once
// The base of every game script and the scripting interface the scripts program against. A
// script belongs to one behaviour (`wrapper`); the engine makes it by class name and then reaches
// its attribute fields, its event methods and its custom events by name only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/physics/PhysicsJoint.h"
#include "core/Listeners.h"
#include "models/Shapes.h"
#include "models/SoundChannel.h"
#include "platform/BlendMode.h"
#include "platform/Members.h"
#include "platform/Value.h"

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace zentrel::motion {
class IEasing;
}

namespace zentrel {

class Actor;
class ActorBase;
class ActorType;
class Behavior;
class Font;
class Group;
class Layer;
class RegularLayer;
class Scene;
class Tile;
class TileLayer;
class Region;
class Collision;
struct CollisionPoint;
class PhysicsFixture;
class G;
struct KeyEvent;
class Terrain;
class Engine;
class Sound;
class TimedTask;
class Transition;

class Script : public platform::MemberObject {
public:
    Script() = default;
    ~Script() override = default;
    std::string className() const override { return "Script"; }

    Behavior* wrapper = nullptr;  // the owning behaviour; set right after creation
    platform::Value propertyChangeListeners = platform::Value::map();  // field name -> listeners
    platform::Value equalityPairs = platform::Value::map();
    bool checkProperties = false;
    // Attribute display name -> field name; filled by the game script's constructor.
    platform::Value nameMap = platform::Value::map();
    bool scriptInit = false;  // true once init returned without error

    // The field name for an attribute's display name; the name itself when the map has none.
    // The view refers to the map's text or to `name`.
    virtual std::string_view toInternalName(std::string_view name) const;
    // Receives a message whose method the script lacks.
    virtual void forwardMessage(const std::string& message);
    // The script's start: a game script registers its listeners here.
    virtual void init() {}
    // Disables the behaviour of this script's name in the scene's behaviour manager.
    virtual void disableThisBehavior();
    // Tweens the attribute field of that name (display or field name) to `value` over
    // `duration` seconds (1 when absent), replacing running tweens of this script; linear when
    // no easing is given.
    virtual void tweenNumber(const std::string& attributeName, double value,
                             std::optional<double> duration = {},
                             std::shared_ptr<motion::IEasing> easing = nullptr);

    // Reads a member by name: a field's value, or an operation as a callable bound to this
    // script; null for a name the class does not know.
    platform::Value getField(std::string_view name);
    // Writes a field by name; ScriptError "Invalid field:" + name when the class has none.
    void setField(std::string_view name, const platform::Value& value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    static constexpr int FRONT = 0, MIDDLE = 1, BACK = 2;    // layer constants
    static constexpr int CHANNELS = SoundChannel::CHANNELS;  // numbered sound channels
    // The `kind` of a layer reference below: `ref` is the layer's ID, or its name.
    static constexpr int LAYER_BY_ID = 0, LAYER_BY_NAME = 1;

    static inline Engine* engine = nullptr;
    // Step mouse positions (whole unscaled game pixels, relative to the screen) of the last
    // press and the last release.
    static inline double mpx = 0, mpy = 0, mrx = 0, mry = 0;
    // The last actor, joint, region and terrain region made; a scene's teardown clears them.
    static inline Actor* lastCreatedActor = nullptr;
    static inline PhysicsJoint lastCreatedJoint;
    static inline Region* lastCreatedRegion = nullptr;
    static inline Terrain* lastCreatedTerrainRegion = nullptr;

    using Completion = std::function<void(bool)>;

    // The game attribute of that name; null when absent.
    static platform::Value getGameAttribute(const std::string& name);
    static void setGameAttribute(const std::string& name, platform::Value value);
    // Writes every game attribute into the store `name` (fields saved before and no longer
    // attributes stay) and flushes it; onComplete(true) when written, (false) with a log line
    // when it could not be. A null onComplete is allowed.
    static void saveGame(const std::string& name, const Completion& onComplete);
    // Copies every field of the store `name` into the game attributes (others keep their
    // values); onComplete(true), also when no such store exists. A store whose file cannot be
    // read reports false and loads nothing (the file is kept beside it as ".bad").
    static void loadGame(const std::string& name, const Completion& onComplete);
    // Keeps a copy of the saved game `name` as it is now beside it (".bad", ".2.bad"...), for a
    // save whose contents a game script found unusable; the copy's path, "" when there is no
    // file or it could not be copied.
    static std::string keepSavedGameAside(const std::string& name);
    // True while the window is in full screen (toggleFullScreen flips it).
    static bool isFullScreen();

    // A task run once after `delay` ms (truncated toward zero), added to the engine's tasks.
    static std::shared_ptr<TimedTask> runLater(double delay, std::function<void(TimedTask&)> toExecute,
                                               ActorBase* actor = nullptr);
    // A task run every `interval` ms.
    static std::shared_ptr<TimedTask> runPeriodically(double interval,
                                                      std::function<void(TimedTask&)> toExecute,
                                                      ActorBase* actor = nullptr);
    static int getStepSize();

    // Scene transitions for switchScene; durations in seconds, colours 0xAARRGGBB (none: opaque
    // black).
    static std::shared_ptr<Transition> createFadeOut(double duration,
                                                     std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createFadeIn(double duration,
                                                    std::optional<int32_t> color = std::nullopt);
    // Dissolves the whole screen as it shows when the transition starts.
    static std::shared_ptr<Transition> createCrossfadeTransition(double duration);
    // Slides over the engine's scene layers and colour layer: "up", "down", "left" or "right".
    static std::shared_ptr<Transition> createSlideTransition(double duration, const std::string& direction);
    static std::shared_ptr<Transition> createSlideUpTransition(double duration);
    static std::shared_ptr<Transition> createSlideDownTransition(double duration);
    static std::shared_ptr<Transition> createSlideLeftTransition(double duration);
    static std::shared_ptr<Transition> createSlideRightTransition(double duration);
    // Mosaics from cell size `pixelSize` (none: 15) down to 1, and from 1 up to it.
    static std::shared_ptr<Transition> createPixelizeIn(double duration,
                                                        std::optional<int32_t> pixelSize = std::nullopt);
    static std::shared_ptr<Transition> createPixelizeOut(double duration,
                                                         std::optional<int32_t> pixelSize = std::nullopt);
    // A centred rectangular or round window onto the scene in a colour (none: opaque black),
    // opening (in) or closing (out).
    static std::shared_ptr<Transition> createRectangleIn(double duration,
                                                         std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createRectangleOut(double duration,
                                                          std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createCircleIn(double duration,
                                                      std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createCircleOut(double duration,
                                                       std::optional<int32_t> color = std::nullopt);
    // 50 bubbles and 10 blinds in a colour (none: opaque black).
    static std::shared_ptr<Transition> createBubblesIn(double duration,
                                                       std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createBubblesOut(double duration,
                                                        std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createBlindsIn(double duration,
                                                      std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createBlindsOut(double duration,
                                                       std::optional<int32_t> color = std::nullopt);

    // Colour filters for Actor::setFilter: the filter's name, then the twenty coefficients of
    // its colour matrix row by row. Amounts in percent, the hue in degrees.
    static platform::Value createBrightnessFilter(double amount);
    static platform::Value createHueFilter(double degrees);
    static platform::Value createSaturationFilter(double amount);

    // ---- images and filters ----------------------------------------------------------------
    // Images hold their pixels at the asset scale: game-pixel coordinates and sizes given here
    // become truncate(value × Engine::SCALE) image pixels. A null image makes the functions do
    // nothing (and the readers answer 0); attached images are BitmapWrappers, and any other
    // display object passed as one counts as none, with a log line.
    using Image = std::shared_ptr<platform::BitmapData>;
    using AttachedImage = std::shared_ptr<platform::DisplayObject>;

    // A copy of the actor's current frame; null without an actor or a frame.
    static Image getImageForActor(Actor* actor);
    // The image file "assets/data/" + fileName, read afresh; null (and a log line) when missing.
    static Image getExternalImage(const std::string& fileName);
    // Loads the image at the address and hands it to onComplete. No network is offered here:
    // it logs and never calls back.
    static void loadImageFromURL(const std::string& url, const std::function<void(Image)>& onComplete);
    // A new image of the part (x, y, width, height) of the image; 1 × 1 when the part does not
    // start inside it.
    static Image getSubImage(const Image& img, int x, int y, int width, int height);
    // A new transparent image of the scaled size with the image drawn into it.
    static Image resizeImage(const Image& img, double xScale = 1, double yScale = 1, bool smoothing = true);
    // The colour 0xRRGGBB at (x, y).
    static int imageGetPixel(const Image& img, int x, int y);
    // "width;height;" and the Base64 text of the pixels as bytes A, R, G, B row by row.
    static std::string imageToText(const Image& img);
    // The image of such a text; null, with a log line, when the text does not describe one.
    static Image imageFromText(const std::string& text);

    static void clearImage(const Image& img);
    static void clearImagePartially(const Image& img, int x, int y, int width, int height);
    // Fills with the colour made opaque.
    static void fillImage(const Image& img, int color);
    // Sets the colour (red, green and blue; the alpha stays) of the whole block of image
    // pixels that the game pixel (x, y) covers.
    static void imageSetPixel(const Image& img, int x, int y, int color);
    // Pixels of exactly the opaque old colour become the opaque new colour.
    static void imageSwapColor(const Image& img, int oldColor, int newColor);
    // Lays the source over the destination with its top-left corner at (x, y).
    static void drawImageOnImage(const Image& source, const Image& dest, int x, int y,
                                 platform::BlendMode blendMode = platform::BlendMode::NORMAL);
    // Draws the text in the font's glyphs, its first line's top-left at (x, y).
    static void drawTextOnImage(const Image& img, const std::string& text, int x, int y, Font* font);
    // Makes the image transparent where the mask, placed at (x, y), is opaque.
    static void clearImageUsingMask(const Image& img, const Image& mask, int x, int y);
    // Replaces the image's alpha under the mask, placed at (x, y), by the mask's alpha.
    static void retainImageUsingMask(const Image& img, const Image& mask, int x, int y);
    static void flipImageHorizontal(const Image& img);
    static void flipImageVertical(const Image& img);
    // Leaves the image as it is.
    static void filterImage(const Image& img, const platform::Value& filter);

    // Attaches the image to the actor at (x, y) from the actor's centre: on top, or behind the
    // actor's own picture for position 2. It is removed with the actor's attached images.
    static void attachImageToActor(const AttachedImage& img, Actor* actor, int x, int y, int position = 1);
    static void attachImageToHUD(const AttachedImage& img, int x, int y);
    // The layer by reference kind (0: ID as text, otherwise name); at the back for position 2.
    static void attachImageToLayer(const AttachedImage& img, int refType, const std::string& ref, int x,
                                   int y, int position = 1);
    static void removeImage(const AttachedImage& img);
    // The image's index among its parent's children (0 at the back); nothing when out of range.
    static void setOrderForImage(const AttachedImage& img, int order);
    // -1 without a parent.
    static int getOrderForImage(const AttachedImage& img);
    static void bringImageBack(const AttachedImage& img);
    static void bringImageForward(const AttachedImage& img);
    static void bringImageToBack(const AttachedImage& img);
    static void bringImagetoFront(const AttachedImage& img);
    // Game pixels, scaled but not truncated.
    static void setXForImage(const AttachedImage& img, double value);
    static void setYForImage(const AttachedImage& img, double value);
    // The pivot as an image point, unscaled.
    static void setOriginForImage(const AttachedImage& img, double x, double y);
    // Tweens over `duration` seconds, linear unless an easing is given; a new tween of the same
    // property replaces a running one. Angles in degrees, positions in game pixels.
    static void fadeImageTo(const AttachedImage& img, double opacity, double duration = 1,
                            std::shared_ptr<motion::IEasing> easing = nullptr);
    static void growImageTo(const AttachedImage& img, double scaleX = 1, double scaleY = 1,
                            double duration = 1, std::shared_ptr<motion::IEasing> easing = nullptr);
    static void spinImageTo(const AttachedImage& img, double angle, double duration = 1,
                            std::shared_ptr<motion::IEasing> easing = nullptr);
    static void spinImageBy(const AttachedImage& img, double angle, double duration = 1,
                            std::shared_ptr<motion::IEasing> easing = nullptr);
    static void moveImageTo(const AttachedImage& img, double x, double y, double duration = 1,
                            std::shared_ptr<motion::IEasing> easing = nullptr);
    static void moveImageBy(const AttachedImage& img, double x, double y, double duration = 1,
                            std::shared_ptr<motion::IEasing> easing = nullptr);
    // Leaves the image as it is.
    static void setFilterForImage(const AttachedImage& img, const platform::Value& filter);
    static void clearFiltersForImage(const AttachedImage& img);

    // Filter values for Actor::setFilter: the kind's name, then its parameters.
    static platform::Value createGrayscaleFilter();
    static platform::Value createNegativeFilter();
    // Red, green and blue of 0xRRGGBB in 0..1, then the amount.
    static platform::Value createTintFilter(int color, double amount = 1);
    static platform::Value createSepiaFilter();

    // ---- sounds ------------------------------------------------------------------------------
    // Channels are numbered 0 to CHANNELS - 1; a number outside that is logged and ignored (the
    // readers then answer 0, as they do for a free channel). Volumes 0..1, fade times in seconds,
    // positions and lengths in ms.
    static void mute();
    static void unmute();
    // The sound resource of that ID or name (letter case counts); null, with a log line, when
    // there is none or the ID is another kind of resource.
    static Sound* getSound(int id);
    static Sound* getSoundByName(const std::string& name);
    // Plays on the first free channel; logs when every channel is busy.
    static void playSound(Sound* sound);
    static void loopSound(Sound* sound);
    static void playSoundOnChannel(Sound* sound, int channel);
    static void loopSoundOnChannel(Sound* sound, int channel);
    static void stopSoundOnChannel(int channel);
    static void pauseSoundOnChannel(int channel);
    static void resumeSoundOnChannel(int channel);
    static void setVolumeForChannel(double volume, int channel);
    static void stopAllSounds();
    // The master volume: every channel is heard at its own volume times this.
    static void setVolumeForAllSounds(double volume);
    static void fadeInSoundOnChannel(int channel, double time);
    static void fadeOutSoundOnChannel(int channel, double time);
    static void fadeInForAllSounds(double time);
    static void fadeOutForAllSounds(double time);
    static double getPositionForChannel(int channel);
    static double getSoundLengthForChannel(int channel);
    static double getSoundLength(Sound* sound);

    // Messages and values for the scene's behaviours (the engine's behaviour manager).
    static platform::Value sayToScene(const std::string& behaviorName, const std::string& message,
                                      const platform::ValueList& args = {});
    static platform::Value shoutToScene(const std::string& message, const platform::ValueList& args = {});
    static platform::Value getValueForScene(const std::string& behaviorName,
                                            const std::string& attributeName);
    static void setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                                 const platform::Value& value);
    static void enableBehaviorForScene(const std::string& behaviorName);
    static void disableBehaviorForScene(const std::string& behaviorName);
    static bool isBehaviorEnabledForScene(const std::string& behaviorName);
    static bool sceneHasBehavior(const std::string& behaviorName);

    // ---- actors, scenes and camera -------------------------------------------------------------
    // Actor types and ids are checked: a missing or wrong kind gives null (or nothing) and a log
    // line. The three creators remember their result, null too, in lastCreatedActor.
    static Actor* createActor(ActorType* type, double x, double y, int layerConstant);
    static Actor* createRecycledActor(ActorType* type, double x, double y, int layerConstant);
    // kind 0: `ref` is a layer id in decimal; any other kind: a layer name. A reference naming
    // no interactive layer creates nothing (logged).
    static Actor* createRecycledActorOnLayer(ActorType* type, double x, double y, int kind,
                                             const std::string& ref);
    static void recycleActor(Actor* actor);
    static void createActorInNextScene(ActorType* type, double x, double y, int layerConstant);
    static Actor* getLastCreatedActor() { return lastCreatedActor; }
    // The first actor type of exactly that name; null when none.
    static ActorType* getActorTypeByName(const std::string& name);
    // The actor type under the resource id; null (logged when the resource is of another kind).
    static ActorType* getActorType(int resourceID);
    static std::vector<ActorType*> getAllActorTypes();
    // The engine's list for the type (an empty one for null).
    static std::vector<Actor*> getActorsOfType(ActorType* type);
    static Actor* getActor(int actorID);
    static Group* getActorGroup(int groupID);
    static Group* getGroupByName(const std::string& name);
    // Continuous collision for the actor: a bullet body (mode 0) and the world-wide switch, or
    // continuousCollision in the simple mode. A null actor still sets the world-wide switch.
    static void makeActorNotPassThroughTerrain(Actor* actor);

    // Regions (ScriptRegions.cpp). The two factories take pixels, (x, y) the top-left corner of
    // the box or of the circle's bounding square, and record what they made (null included) as
    // the last created region.
    static Region* createBoxRegion(double x, double y, double w, double h);
    static Region* createCircularRegion(double x, double y, double r);
    static Region* getLastCreatedRegion() { return lastCreatedRegion; }
    static Region* getRegion(int regionID);
    static void removeRegion(int regionID);
    // Every region of the engine's table, in its order.
    static std::vector<Region*> getAllRegions();
    static bool isInRegion(Actor* actor, Region* region);
    // The actors inside the region, by ascending actor id; null entries for ids the engine no
    // longer knows. Empty for a null region.
    static std::vector<Actor*> getActorsInRegion(Region* region);

    static Scene* getScene();
    static int getCurrentScene();  // -1 without a scene
    static std::string getCurrentSceneName();
    // The first scene (in the game model's order) of exactly that name; 0 when none.
    static int getIDForScene(const std::string& sceneName);
    static int getSceneWidth();
    static int getSceneHeight();
    static int getTileWidth();
    static int getTileHeight();
    static void switchScene(int sceneID, std::shared_ptr<Transition> leave = nullptr,
                            std::shared_ptr<Transition> enter = nullptr);
    static void reloadCurrentScene(std::shared_ptr<Transition> leave = nullptr,
                                   std::shared_ptr<Transition> enter = nullptr);
    static bool isTransitioning();

    // The scene position of the screen's top left corner, in game pixels (never negative).
    static double getScreenX();
    static double getScreenY();
    static double getScreenXCenter();
    static double getScreenYCenter();
    static int getScreenWidth();
    static int getScreenHeight();
    // The window's client size; without a window, the screen size at the asset scale.
    static int getStageWidth();
    static int getStageHeight();
    static ActorBase* getCamera();
    static void startShakingScreen(double intensity = 0.05, double duration = 0.5);
    static void stopShakingScreen();
    // Each argument truncated toward zero.
    static void setOffscreenTolerance(double top, double left, double bottom, double right);
    // The window as drawn now; null (logged) without a window.
    static std::shared_ptr<platform::BitmapData> captureScreenshot();

    static void pause();
    static void unpause();
    // Only the flag: no pause listener runs and no actor is marked.
    static void pauseAll();
    static void unpauseAll();
    static void toggleFullScreen();
    static void setTimeScale(double scale);
    static void exitGame();

    // ---- tiles, layers, backgrounds and atlases ----------------------------------------------
    // Rows and columns are truncated toward zero; a layer is named by (kind, ref) as above. A
    // reference that names no interactive layer is logged and gives the "none" value.
    static TileLayer* getTileLayerAt(int kind, const std::string& ref);
    static Tile* getTileAt(double row, double col, int kind, const std::string& ref);
    static bool tileExistsAt(double row, double col, int kind, const std::string& ref);
    static int getTileIDAt(double row, double col, int kind, const std::string& ref);     // -1: none
    static int getTileColIDAt(double row, double col, int kind, const std::string& ref);  // -1: none
    static std::string getTileDataAt(double row, double col, int kind, const std::string& ref);
    static int getTilesetIDAt(double row, double col, int kind, const std::string& ref);  // -1: none
    static int getTilesetIDByName(const std::string& name);                               // -1: none
    // kind 0 with a negative id asks every interactive layer.
    static bool tileCollisionAt(double row, double col, int kind, const std::string& ref);
    // A column for axis 0 (numerically), a row for anything else.
    static int getTilePosition(const platform::Value& axis, double position);
    // Places tile `tileIndex` of the tileset (an index past its tiles clears the cell). The cell's
    // earlier collision goes first, so no invisible wall stays behind.
    static void setTileAt(double row, double col, int kind, const std::string& ref, double tilesetID,
                          double tileIndex);
    static void removeTileAt(double row, double col, int kind, const std::string& ref);
    // A hidden terrain actor with the shape at (x, y) physics units on the layer, filed in the
    // engine's dynamic tiles under dynamicTileKey of its pixel position.
    static void createDynamicTile(const PolygonDef& shape, double x, double y, int layerID, double width,
                                  double height);
    // "ID-" + x + "-" + y + "-" + layer id, x and y in pixels written as "%.15g".
    static std::string dynamicTileKey(double x, double y, int layerID);
    // The colliding tile behind a contact point (physics units): the normal points away from the
    // actor on the tile's side, or into the tile when thisWithTile; a point on a cell border
    // belongs to the cell the normal points into. Null when neither side is a tile.
    static Tile* getTileForContact(bool thisWithTile, bool otherWithTile, double pointX, double pointY,
                                   double normalX, double normalY);
    // The tile behind one contact point of a collision (getTileForContact with the record's two
    // tile flags); null for a null record. The data form gives the tile's metadata, "" for none.
    static Tile* getTileForCollision(const Collision* event, const CollisionPoint& point);
    static std::string getTileDataForCollision(const Collision* event, const CollisionPoint& point);

    static RegularLayer* getLayer(int kind, const std::string& ref);
    static int getTopLayer();
    static int getMiddleLayer();
    static int getBottomLayer();
    static void showTileLayer(int kind, const std::string& ref);
    static void hideTileLayer(int kind, const std::string& ref);
    // Tweens the layer's alpha; linear without an easing.
    static void fadeTileLayerTo(int kind, const std::string& ref, double opacity, double duration,
                                std::shared_ptr<motion::IEasing> easing = nullptr);
    static void setBlendModeForLayer(int kind, const std::string& ref, platform::BlendMode mode);
    static void setScrollFactorForLayer(int kind, const std::string& ref, double x, double y);
    static void setDrawingLayer(int kind, const std::string& ref);
    static void setDrawingLayerToActorLayer(Actor* actor);
    static void setDrawingLayerToSceneLayer();
    static void transitionToLayer(RegularLayer* layer);

    static void setColorBackground(int color, int secondColor = -2);
    // kind 0 with "-1": every background layer.
    static void setScrollSpeedForBackground(int kind, const std::string& ref, double x, double y);
    static void changeBackground(int kind, const std::string& ref, const std::string& backgroundName);
    static void changeBackgroundImage(int kind, const std::string& ref,
                                      std::shared_ptr<platform::BitmapData> image);
    static void addBackground(const std::string& backgroundName, const std::string& layerName, int order);
    static void addBackgroundFromImage(std::shared_ptr<platform::BitmapData> image, bool repeats,
                                       const std::string& layerName, int order);
    static void removeBackground(int kind, const std::string& ref);

    // Applied when the next scene loads.
    static void loadAtlas(int atlasID);
    static void unloadAtlas(int atlasID);
    static bool atlasIsLoaded(int atlasID);

    // ---- values -------------------------------------------------------------------------------
    static bool asBoolean(const platform::Value& value);
    static double asNumber(const platform::Value& value);
    static bool hasValue(const platform::Value& value) { return !value.isNull(); }
    static bool isPrimitive(const platform::Value& value);
    static platform::Value getDefaultValue() { return {}; }
    static bool sameAs(const platform::Value& one, const platform::Value& two);
    static bool sameAsAny(const platform::Value& value, const platform::Value& one,
                          const platform::Value& two);
    // Byte order, unsigned; mode < 0 asks "before", else "after".
    static bool strCompare(const std::string& one, const std::string& two, int mode);
    static bool strCompareBefore(const std::string& one, const std::string& two);
    static bool strCompareAfter(const std::string& one, const std::string& two);
    // "" for codes below 32 and 127 to 159; other codes as UTF-8.
    static std::string charFromCharCode(const platform::Value& code);
    static double randomFloat();
    // Both truncated bounds included, in either order.
    static int randomInt(double low, double high);
    static std::string toBase64(const std::vector<uint8_t>& bytes);
    // An invalid character gives no bytes and a log line.
    static std::vector<uint8_t> fromBase64(const std::string& text);
    static std::string convertToPseudoUnicode(const std::string& text);

    static inline const std::string BASE_64_ENCODINGS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static inline const std::string BASE_64_PADDING = "=";

    // ---- input --------------------------------------------------------------------------------
    static bool isKeyDown(const std::string& control);
    static bool isKeyPressed(const std::string& control);
    static bool isKeyReleased(const std::string& control);
    static bool isCtrlDown();
    static bool isShiftDown();
    static void simulateKeyPress(const std::string& control);
    static void simulateKeyRelease(const std::string& control);
    static bool isMouseDown();
    static bool isMousePressed();
    static bool isMouseReleased();
    // Claims this step's release of the mouse button for the caller's deed: true for the first
    // claim in a step with a release, false for every later one and in a step without a release.
    // So one release does one deed, whichever of its listeners runs first.
    static bool takeMouseRelease();
    // While held, the mouse button's presses and releases wait for the hold to end, then reach the
    // steps in the order they were made (Input::holdButtons).
    static void holdMouseButtons(bool held);
    // The pointer on the screen, in game pixels.
    static double getMouseX();
    static double getMouseY();
    // The pointer in the scene: the screen position plus the camera's scroll.
    static double getMouseWorldX();
    static double getMouseWorldY();
    static double getMousePressedX() { return mpx; }
    static double getMousePressedY() { return mpy; }
    static double getMouseReleasedX() { return mrx; }
    static double getMouseReleasedY() { return mry; }
    static void showCursor();
    static void hideCursor();

    // ---- physics, fonts -----------------------------------------------------------------------
    // With a world its gravity (the engine's stored pair stays); without, the stored pair. No
    // unit conversion.
    static void setGravity(double x, double y);
    // The world's gravity, or dummyVec holding the stored pair; either is overwritten by the
    // next call.
    static const Vec2& getGravity();
    static inline Vec2 dummyVec;
    static void enableContinuousCollisions();
    static double toPhysicalUnits(double value);
    static double toPixelUnits(double value);
    static void enableDebugDrawing();
    static void disableDebugDrawing();
    // The font under the resource id; null (logged when the resource is of another kind).
    static Font* getFont(int resourceID);

    // ---- web ----------------------------------------------------------------------------------
    using URLHandler = std::function<void(const std::string& response)>;
    static void openURLInBrowser(const std::string& address);
    // Without an HTTP client in this build the request cannot be made: "Cannot open URL." is
    // logged and the handler never runs.
    static void visitURL(const std::string& address, URLHandler handler = nullptr);
    static void postToURL(const std::string& address, const std::string& data = "",
                          URLHandler handler = nullptr);
    static void defaultURLHandler(const std::string& response);
    static std::string gameURL() { return ""; }
    static void simpleTweet(const std::string& message, const std::string& gameAddress);

    // ---- services this system does not have: arguments ignored, fixed answers -----------------
    static void newgroundsShowAd() {}
    static void newgroundsSetMedalPosition(int, int) {}
    static void newgroundsUnlockMedal(const std::string&) {}
    static void newgroundsSubmitScore(const std::string&, double) {}
    static void newgroundsShowScore(const std::string&) {}
    static void newgroundsHelper(const platform::Value&) {}
    static void kongregateInitAPI() {}
    static void kongregateSubmitStat(const std::string&, double) {}
    static bool kongregateIsGuest() { return true; }
    static std::string kongregateGetUsername() { return "Guest"; }
    static int kongregateGetUserID() { return 0; }
    static void initGooglePlayGames() {}
    static void stopGooglePlayGames() {}
    static bool getGPGConnectionInfo(int) { return false; }
    static void showGPGAchievements() {}
    static void showGPGLeaderboards() {}
    static void showGPGLeaderboard(const std::string&) {}
    static void showGPGQuests() {}
    static void unlockGPGAchievement(const std::string&) {}
    static void incrementGPGAchievement(const std::string&, int) {}
    static void submitGPGScore(const std::string&, int) {}
    static void updateGPGEvent(const std::string&, int) {}
    static std::vector<std::string> getCompletedGPGQuests() { return {}; }
    static void gameCenterInitialize() {}
    static bool gameCenterIsAuthenticated() { return false; }
    static std::string gameCenterGetPlayerName() { return "None"; }
    static std::string gameCenterGetPlayerID() { return "None"; }
    static void gameCenterShowLeaderboard(const std::string&) {}
    static void gameCenterShowAchievements() {}
    static void gameCenterSubmitScore(double, const std::string&) {}
    static void gameCenterSubmitAchievement(const std::string&, double) {}
    static void gameCenterResetAchievements() {}
    static void gameCenterShowBanner(const std::string&, const std::string&) {}
    static void showAlert(const std::string&, const std::string&) {}
    static void vibrate(double = 0) {}
    static void showKeyboard() {}
    static void hideKeyboard() {}
    static void setKeyboardText(const std::string&) {}
    static void setIconBadgeNumber(int) {}
    static void abortTween() {}
    // ---- listener registration --------------------------------------------------------------
    // Each appends the listener to its owner's list and answers its handle (null when nothing
    // was added); an actor script also records it with its own actor, which takes it out again
    // when it dies or is recycled. A list's listeners get the event's values and then the list.
    using Listener = ListenerList<>::Function;
    using StepListener = ListenerList<double>::Function;  // elapsed ms
    using DrawingListener = ListenerList<G&, double, double>::Function;
    using PositionListener = ListenerList<bool, bool, bool, bool>::Function;
    using MouseOverListener = ListenerList<int>::Function;  // the actor's mouse state
    using CollisionListener = ListenerList<Collision&>::Function;
    using KeyStateListener = ListenerList<bool, bool>::Function;  // pressed, released
    using KeyListener = ListenerList<const KeyEvent&>::Function;
    using GamepadListener = ListenerList<const std::string&>::Function;
    using FlagListener = ListenerList<bool>::Function;
    using ActorListener = ListenerList<Actor*>::Function;
    using ActorPositionListener = ListenerList<Actor*, bool, bool, bool, bool>::Function;

    // On an actor's own lists; a null actor adds nothing and is logged.
    ListenerList<>::Handle addWhenCreatedListener(Actor* actor, Listener listener);
    ListenerList<>::Handle addWhenKilledListener(Actor* actor, Listener listener);
    ListenerList<bool, bool, bool, bool>::Handle addActorPositionListener(Actor* actor,
                                                                          PositionListener listener);
    ListenerList<int>::Handle addMouseOverActorListener(Actor* actor, MouseOverListener listener);
    ListenerList<Collision&>::Handle addCollisionListener(Actor* actor, CollisionListener listener);
    // A null actor means this actor script's own actor, or the engine's list for a scene script.
    ListenerList<double>::Handle addWhenUpdatedListener(Actor* actor, StepListener listener);
    ListenerList<G&, double, double>::Handle addWhenDrawingListener(Actor* actor, DrawingListener listener);
    // On the engine's lists. While the game is paused a level hears no mouse: these listeners
    // are held then, unless their actor's type is not pausable or their script ends the pause
    // (`hearsTheMouseWhilePaused`).
    ListenerList<>::Handle addMousePressedListener(Listener listener);
    ListenerList<>::Handle addMouseReleasedListener(Listener listener);
    ListenerList<>::Handle addMouseMovedListener(Listener listener);
    ListenerList<>::Handle addMouseDraggedListener(Listener listener);
    ListenerList<bool, bool>::Handle addKeyStateListener(const std::string& control,
                                                         KeyStateListener listener);
    ListenerList<const KeyEvent&>::Handle addAnyKeyPressedListener(KeyListener listener);
    ListenerList<const KeyEvent&>::Handle addAnyKeyReleasedListener(KeyListener listener);
    ListenerList<const std::string&>::Handle addAnyGamepadPressedListener(GamepadListener listener);
    ListenerList<const std::string&>::Handle addAnyGamepadReleasedListener(GamepadListener listener);
    ListenerList<>::Handle addSwipeListener(Listener listener);
    ListenerList<bool>::Handle addFocusChangeListener(FlagListener listener);  // true: focus lost
    ListenerList<bool>::Handle addPauseListener(FlagListener listener);        // true: paused
    // Keyed by the ActorType or Group object.
    ListenerList<Actor*>::Handle addWhenTypeGroupCreatedListener(const void* typeOrGroup,
                                                                 ActorListener listener);
    ListenerList<Actor*>::Handle addWhenTypeGroupKilledListener(const void* typeOrGroup,
                                                                ActorListener listener);
    // Keyed by a type's ID or a group's ID + Actor::GROUP_OFFSET; a key that is not a number is 0.
    ListenerList<Actor*, bool, bool, bool, bool>::Handle addActorTypeGroupPositionListener(
        const platform::Value& key, ActorPositionListener listener);
    // When a channel finishes: by its number, or by the sound it played.
    ListenerList<>::Handle addSoundListener(int channel, Listener listener);
    ListenerList<>::Handle addSoundListener(const Sound* sound, Listener listener);
    // On a region's lists: (the actor) once per step for each actor that came in or went out.
    ListenerList<Actor*>::Handle addActorEntersRegionListener(Region* region, ActorListener listener);
    ListenerList<Actor*>::Handle addActorExitsRegionListener(Region* region, ActorListener listener);
    // Scene-wide, for collisions between actors of the two keys (actor type ids, or group ids +
    // Actor::GROUP_OFFSET); tables are made under both keys, the listener goes under [key1][key2].
    ListenerList<Collision&>::Handle addSceneCollisionListener(int key1, int key2,
                                                               CollisionListener listener);
    // Native service events of a code; none arrive on this platform. The subscription is the
    // scene's.
    void addMobileKeyboardListener(int type, std::function<void(const std::string*)> listener);
    void addMobileAdListener(int type, std::function<void(const std::string*)> listener);
    void addGameCenterListener(int type, std::function<void(const std::string*)> listener);
    // The group of a colliding shape, by the rule the engine keys scene collision listeners by:
    // in the simple mode the event's group of that actor's side; with physics the fixture's
    // group (the owning actor's when the fixture inherits it), or without a fixture the actor's
    // own group (logged).
    static Group* internalGetGroup(Actor* actor, const PhysicsFixture* shape, const Collision& event);
    // No touch points reach scripts on this platform: nothing is added.
    void addMultiTouchStartListener(const platform::Value&) {}
    void addMultiTouchMoveListener(const platform::Value&) {}
    void addMultiTouchEndListener(const platform::Value&) {}

    // The script's own watchers of its attribute fields: `listener` (a function value) is
    // called with (new value, list) by propertyChanged for field1, and for field2 when given.
    void addPropertyChangeListener(const std::string& field1, const std::string& field2,
                                   const platform::Value& listener);
    // Called by game scripts after they change an attribute field; a test of one flag while
    // nothing watches.
    void propertyChanged(const std::string& field, const platform::Value& value);
    void clearListeners();

protected:
    // True for a scene script that listens to the mouse to end a pause (a click resumes the game).
    virtual bool hearsTheMouseWhilePaused() const { return false; }

private:
    std::string internalName(const std::string& name) const;
    // The actor that records this script's registrations: an actor script's own.
    virtual Actor* recordingActor() const { return nullptr; }
    // The listener for one of the engine's mouse lists, held while the game is paused unless this
    // script hears the mouse then.
    Listener heldByPause(Listener listener) const;
    template <class... A>
    typename ListenerList<A...>::Handle listen(ListenerList<A...>& list,
                                               typename ListenerList<A...>::Function listener);
    // Logs the missing owner of an actor's or a region's list.
    void nullOwner(const char* kind) const;
};

}  // namespace zentrel
