#pragma once
// A node of the display list. Containers own their children through std::shared_ptr (a child
// can be moved between containers and kept by other code while detached); `parent` and `stage`
// are plain non-owning pointers that the containers keep up to date. Its members are named for
// tweens and by-name access: x, y, scaleX, scaleY, rotation, alpha, visible, transform (read
// only; see Transform) and filters (a copy of the list is read; an assigned list is copied).

#include <memory>
#include <optional>
#include <string>

#include "platform/BlendMode.h"
#include "platform/ColorTransform.h"
#include "platform/EventDispatcher.h"
#include "platform/Matrix.h"
#include "platform/Members.h"
#include "platform/Rectangle.h"
#include "platform/Value.h"

namespace platform {

class DisplayObjectContainer;
class Stage;
class Renderer;
class Transform;
struct RenderState;

// An object by name too: a value can refer to it, and subclasses add their named members.
class DisplayObject : public EventDispatcher,
                      public MemberObject,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;
    bool isDisplayObject() const override { return true; }

    // Position of the origin in the parent's coordinates (pixels).
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;     // 0..1, multiplied with the parents' alpha
    bool visible = true;
    // Applies to this object's drawing and its children's, after their own (alpha multiplies
    // with the alpha multiplier).
    ColorTransform colorTransform;
    // Bitmap filters, kept for by-name access and tweens; nothing draws them.
    ValueList filters;
    // Applies to this object's drawing and to its children unless they set their own mode.
    BlendMode blendMode = BlendMode::NORMAL;
    // Shows only this part of the object's own coordinate space, moved to its origin: content
    // at (scrollRect.x, scrollRect.y) appears at the object's origin and nothing outside the
    // rectangle's size is drawn. Under rotation the clip is the bounding box of the rectangle.
    std::optional<Rectangle> scrollRect;
    std::string name;
    bool mouseEnabled = true;

    DisplayObjectContainer* parent() const { return parentNode; }
    // The stage this object is shown on, null while it is not on the display list of a stage.
    virtual Stage* stage() const;

    // Position, scale and rotation as one transform to the parent's coordinates.
    Matrix localMatrix() const;
    // From this object's coordinates to the stage's (including the parents' scroll rectangles).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().transformPoint(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().transformPoint(p); }

    // A new Transform bound to this object.
    std::shared_ptr<Transform> transform();

    virtual DisplayObjectContainer* asContainer() { return nullptr; }

    // True when the point (in this object's coordinates) lies on its own content, children not
    // included. Used to find the object under the mouse.
    virtual bool hitTestContent(double localX, double localY) const { return false; }

    // Draws this object's own content (not its children) with the renderer. `state` holds the
    // transform to the target's pixels, the accumulated alpha and the blend mode.
    virtual void renderContent(Renderer& renderer, const RenderState& state) {}
    // Stands for renderContent in a frame that is walked for drawing but not rasterized (a
    // headless frame nobody looks at): what the content keeps per drawn frame moves on as if it
    // had been drawn.
    virtual void contentWalked() {}

    static const MemberTable& members();
    const MemberTable& memberTable() const override { return members(); }

protected:
    void listenersChanged(const std::string& type) override;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parentNode = nullptr;
};

}  // namespace platform
