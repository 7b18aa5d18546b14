#pragma once
// The drawing context handed to drawing listeners: shapes and text into a vector target
// (`graphics`), images into a canvas sprite. Coordinates given to the operations are game
// pixels relative to the origin (x, y), which is in target pixels; each operation multiplies
// them by scaleX / scaleY. While the context draws for an actor that is not fixed to the
// screen, the camera offset is added during each operation and removed after it.
//
// One context lives for the whole run (the engine's); the engine points `graphics` and
// `canvas` at its layers before each group of listeners and resets the settings.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/BlendMode.h"
#include "platform/Graphics.h"
#include "platform/Matrix.h"
#include "platform/Members.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Sprite.h"

namespace zentrel {

class Font;

// What the context reads of an actor to place its origin (all in pixels).
struct ActorPlacement {
    bool isHUD = false;       // fixed to the screen: no camera offset
    bool smoothMove = false;  // origin from the drawn position rather than the collision one
    double drawX = 0, drawY = 0;
    double cacheWidth = 0, cacheHeight = 0;
    double currOffsetX = 0, currOffsetY = 0;
    double colX = 0, colY = 0;
};

// An actor as the drawing context sees it; the actor class implements it.
class PlacedActor {
public:
    virtual ~PlacedActor() = default;
    virtual ActorPlacement placement() const = 0;
};

class G : public platform::MemberObject {
public:
    // The engine's camera offsets (0 or negative, target pixels); (0, 0) when not set.
    static inline std::function<platform::Point()> cameraOffset;

    // Loads the game's default font files as `defaultFont`; needs the asset facade.
    G();
    ~G() override;

    std::unique_ptr<Font> defaultFont;       // restored by resetFont and resetGraphicsSettings
    platform::Graphics* graphics = nullptr;  // not owned; shapes and text
    platform::Sprite* canvas = nullptr;      // not owned; drawImage draws into its graphics
    double x = 0;                            // origin, target pixels
    double y = 0;
    double scaleX;  // EngineConfig::SCALE at creation
    double scaleY;
    double alpha = 1;                                             // lines, fills, text and images, 0..1
    platform::BlendMode blendMode = platform::BlendMode::NORMAL;  // kept, not applied
    int strokeSize = 0;    // line width in target pixels; 0 = no outline
    int fillColor = 0;     // 0xRRGGBB
    int strokeColor = 0;   // 0xRRGGBB
    Font* font = nullptr;  // not owned; drawString's font
    platform::Value fontData;
    std::optional<platform::Matrix> mtx;
    platform::Rectangle rect;
    platform::Rectangle rect2;
    platform::Point point;
    platform::Point point2;  // the tile centre drawImage turns images about
    std::vector<double> data{0, 0, 0};
    bool drawPoly = false;  // current polygon: true outline only, false filled
    int pointCounter = 0;
    double firstX = 0;  // first vertex of the polygon, scaled, relative to the origin
    double firstY = 0;
    bool drawActor = false;        // the origin belongs to an actor (camera rule applies)
    PlacedActor* actor = nullptr;  // not owned
    std::vector<double> drawData;  // glyph records of drawString
    static inline platform::Value fontCache;

    void resetGraphicsSettings();
    // Ignored when f is null or already the font.
    void setFont(Font* f);
    void startGraphics();
    void endGraphics();
    void translate(double x, double y);
    void moveTo(double x, double y);
    void translateToScreen();
    void translateToActor(PlacedActor* a);
    // One line of text in `font` (the glyphs' own colours; fillColor does not tint text).
    void drawString(const std::string& text, double x, double y);
    void drawLine(double x1, double y1, double x2, double y2);
    // One filled square of EngineConfig::SCALE pixels, never outlined.
    void fillPixel(double x, double y);
    void drawRect(double x, double y, double w, double h);
    void fillRect(double x, double y, double w, double h);
    // The corner radius r is in target pixels (not scaled).
    void drawRoundRect(double x, double y, double w, double h, double r);
    void fillRoundRect(double x, double y, double w, double h, double r);
    // The radius is scaled by scaleX.
    void drawCircle(double x, double y, double r);
    void fillCircle(double x, double y, double r);
    void beginFillPolygon();
    // Closes and ends the polygon; with fewer than two vertices it does nothing at all.
    void endDrawingPolygon();
    void beginDrawPolygon();
    void addPointToPolygon(double x, double y);
    // The image, turned by `angle` radians about its top-left corner, at `alpha`.
    void drawImage(std::shared_ptr<platform::BitmapData> img, double x, double y, double angle = 0);
    static int32_t toARGB(int32_t rgb, int32_t a);
    void resetFont();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.graphics.G"; }

private:
    bool cameraApplies() const;
    platform::Point camera() const;
    void placeAtActor(const PlacedActor& a);
    template <class Draw>
    void shape(bool filled, Draw draw);
};

}  // namespace zentrel
