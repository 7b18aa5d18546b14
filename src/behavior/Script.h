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

#include "actors/physics/PhysicsJoint.h"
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
class Behavior;
class Region;
class Terrain;
class Engine;
class Font;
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

private:
    std::string internalName(const std::string& name) const;
};

}  // namespace zentrel
