// The display list: container bookkeeping and stage events, then what the renderer makes of it
// (pixel checks on a few points, black background, exact colours where no blending rounds).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"

using namespace platform;
using testsupport::colorNear;

namespace {

// The position goes into the drawn geometry and the alpha into the fill, so the shape's own x, y
// and alpha stay at their defaults. Tests can then set those on the object to see their effect
// apart from the drawing's.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(color, alpha);
    s->graphics.drawRect(x, y, w, h);
    s->graphics.endFill();
    return s;
}

// Walks from index 0 up, so the list reads from the backmost child to the topmost one.
std::vector<std::string> names(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.numChildren(); ++i) out.push_back(c.getChildAt(i)->name);
    return out;
}

std::shared_ptr<Sprite> named(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

using Names = std::vector<std::string>;

// The whole name list is compared after nearly every step, so a child left behind, doubled or put
// in the wrong place shows up along with the one that was moved. The parent pointer is checked
// wherever a child changes hands.
TEST(DisplayObjectContainer, KeepsChildOrderAndMovesChildrenBetweenParents) {
    Sprite a, b;
    auto x = named("x"), y = named("y"), z = named("z");
    a.addChild(x);
    a.addChild(y);
    a.addChildAt(z, 0);
    EXPECT_EQ(names(a), (Names{"z", "x", "y"}));
    EXPECT_EQ(x->parent(), &a);

    a.addChild(z);  // already a child: moves to the top
    EXPECT_EQ(names(a), (Names{"x", "y", "z"}));
    a.setChildIndex(z.get(), 0);
    EXPECT_EQ(names(a), (Names{"z", "x", "y"}));
    // z at 0 and y at 2 trade places, and x between them keeps index 1.
    a.swapChildren(z.get(), y.get());
    EXPECT_EQ(names(a), (Names{"y", "x", "z"}));
    EXPECT_EQ(a.getChildIndex(x.get()), 1);

    b.addChild(x);  // adding elsewhere takes it from its old parent
    EXPECT_EQ(names(a), (Names{"y", "z"}));
    EXPECT_EQ(x->parent(), &b);

    std::shared_ptr<DisplayObject> back = a.removeChildAt(0);
    EXPECT_EQ(back, y);
    EXPECT_EQ(y->parent(), nullptr);
    // With y and then w added, the list is z, y, w. Both ends of removeChildren(1, 1) are
    // included, so it takes out just y. The call without arguments further down empties the
    // container.
    a.addChild(y);
    a.addChild(named("w"));
    a.removeChildren(1, 1);
    EXPECT_EQ(names(a), (Names{"z", "w"}));
    a.removeChildren();
    EXPECT_EQ(a.numChildren(), 0);
}

// The answer covers any depth (leaf is a grandchild of root) and counts the object itself, but
// never looks upwards: mid does not contain its own parent.
TEST(DisplayObjectContainer, ContainsSeesDescendantsAndSelf) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(root->contains(leaf.get()));
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(mid->contains(root.get()));
}

// Each refused call returns null or false, leaves the child list as it was and writes one log
// record. The nine calls below must therefore give exactly nine records; a refusal added here
// changes that count.
TEST(DisplayObjectContainer, RefusesBadArgumentsWithALogLine) {
    LogCapture log;
    auto root = named("root"), child = named("child"), stranger = named("stranger");
    root->addChild(child);
    EXPECT_EQ(child->addChild(root), nullptr);  // a cycle
    EXPECT_EQ(root->addChild(nullptr), nullptr);
    EXPECT_EQ(root->addChildAt(named("n"), 5), nullptr);
    EXPECT_EQ(root->addChildAt(named("n"), -1), nullptr);
    EXPECT_EQ(root->removeChild(stranger.get()), nullptr);
    EXPECT_EQ(root->removeChildAt(3), nullptr);
    EXPECT_EQ(root->getChildAt(-1), nullptr);
    // With a single child, 0 is the one valid index for a move; 1 is already past the end.
    EXPECT_FALSE(root->setChildIndex(child.get(), 1));
    EXPECT_FALSE(root->swapChildren(child.get(), stranger.get()));
    EXPECT_EQ(names(*root), (Names{"child"}));
    EXPECT_EQ(log.records().size(), 9u);
    EXPECT_TRUE(log.contains("out of range"));
}

// The test's own reference keeps the child alive after its parent is gone. Unless the parent's
// destruction clears the link, parent() would go on pointing at a destroyed object.
TEST(DisplayObjectContainer, DestroyedParentLeavesChildrenDetached) {
    auto child = named("child");
    {
        auto parent = named("parent");
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

// These tests count on an empty stage at their start, since many of them expect plain black
// wherever they drew nothing.
class DisplayList : public testsupport::StageTest {};

TEST_F(DisplayList, AddedToStageReachesTheWholeSubtreeOnlyWhenOnStage) {
    std::vector<std::string> seen;
    auto outer = named("outer"), inner = named("inner"), leaf = named("leaf");
    // The listeners hold o as a raw pointer: a shared_ptr kept in an object's own listener would
    // make the object own itself and never be freed. They also write to the local list by
    // reference, so the subtree has to be off the stage before the test returns.
    for (auto* o : {outer.get(), inner.get(), leaf.get()}) {
        o->addEventListener(Event::ADDED_TO_STAGE, [&seen, o](Event& e) {
            EXPECT_EQ(e.target, o);
            EXPECT_NE(o->stage(), nullptr);
            seen.push_back("+" + o->name);
        });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&seen, o](Event&) { seen.push_back("-" + o->name); });
    }
    inner->addChild(leaf);
    outer->addChild(inner);
    EXPECT_TRUE(seen.empty());  // nothing is on the stage yet
    stage->addChild(outer);
    EXPECT_EQ(seen, (Names{"+outer", "+inner", "+leaf"}));
    EXPECT_EQ(leaf->stage(), stage);
    seen.clear();
    stage->addChild(named("other"));
    // outer is at 0 and other at 1 before this call. The index counts with outer already taken
    // out, so 1 means after other, and outer ends on top.
    stage->addChildAt(outer, 1);  // a new place on the same list is not a new arrival
    EXPECT_EQ(stage->getChildIndex(outer.get()), 1);
    EXPECT_TRUE(seen.empty());
    // Removal is reported from the removed object downwards, in the same order as arrival. outer
    // stays on the stage and hears nothing.
    outer->removeChild(inner.get());
    EXPECT_EQ(seen, (Names{"-inner", "-leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    seen.clear();
    // inner and leaf were detached earlier, so outer is the only object with listeners still there
    // to report.
    stage->removeChildren();
    EXPECT_EQ(seen, (Names{"-outer"}));
}

TEST_F(DisplayList, ChildrenDrawBackToFrontAndInvisibleOnesAreSkipped) {
    // The squares cover 10 to 50 and 30 to 70 on both axes. (20, 20) is therefore red's alone,
    // while (40, 40) lies in both and shows which of them was drawn last.
    auto red = rect(10, 10, 40, 40, 0xFF0000), blue = rect(30, 30, 40, 40, 0x0000FF);
    stage->addChild(red);
    stage->addChild(blue);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(20, 20), 0xFF0000, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(40, 40), 0x0000FF, 0));  // overlap: the later child
    stage->setChildIndex(red.get(), 1);
    shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(40, 40), 0xFF0000, 0));
    // red is still the topmost child, yet blue shows through at the overlap: a hidden object keeps
    // its index but covers nothing.
    red->visible = false;
    shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(20, 20), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(40, 40), 0x0000FF, 0));
}

// The child lies wholly inside the parent's green square, so (15, 15) would come out green if the
// parent's own drawing were painted after its children.
TEST_F(DisplayList, SpriteGraphicsDrawBelowItsChildren) {
    auto parent = std::make_shared<Sprite>();
    parent->graphics.beginFill(0x00FF00);
    parent->graphics.drawRect(0, 0, 50, 50);
    parent->addChild(rect(10, 10, 10, 10, 0xFF0000));
    stage->addChild(parent);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(15, 15), 0xFF0000, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(30, 30), 0x00FF00, 0));
}

TEST_F(DisplayList, AlphaMultipliesDownTheTree) {
    auto outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    outer->alpha = 0.5;
    inner->alpha = 0.5;
    inner->addChild(rect(0, 0, 20, 20, 0xFFFFFF));
    outer->addChild(inner);
    outer->addChild(rect(30, 0, 20, 20, 0xFFFFFF, 0.5));  // a fill's own alpha counts too
    stage->addChild(outer);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(10, 10), 0x404040, 1));  // 255 × 0.25
    EXPECT_TRUE(colorNear(shot->getPixel32(40, 10), 0x404040, 1));
}

TEST_F(DisplayList, PositionScaleAndRotationPlaceContent) {
    // Scaled by 2 and 3, the 10 by 10 square covers x 200 to 220 and y 50 to 80. The four checks
    // on it sit just inside two opposite corners and just past the right and bottom edges.
    auto s = rect(0, 0, 10, 10, 0xFFFFFF);
    s->x = 200;
    s->y = 50;
    s->scaleX = 2;
    s->scaleY = 3;
    auto turned = rect(0, 0, 20, 10, 0xFF0000);
    turned->x = 400;
    turned->y = 100;
    turned->rotation = 90;  // clockwise: +x points down the screen
    auto nested = std::make_shared<Sprite>();
    nested->x = 600;
    nested->scaleX = nested->scaleY = 2;
    // The parent's scale applies to this child's position as well as its size, so the square
    // covers x 620 to 630 and y 20 to 30 on the stage.
    auto inner = rect(0, 0, 5, 5, 0x00FF00);
    inner->x = 10;
    inner->y = 10;
    nested->addChild(inner);
    // The list names the base class because the shapes and the sprite have different pointer
    // types, which a plain braced list could not mix.
    for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{s, turned, nested}) stage->addChild(o);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(201, 51), 0xFFFFFF, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(219, 79), 0xFFFFFF, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(221, 60), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(210, 81), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(395, 118), 0xFF0000, 0));  // x 390..400, y 100..120
    EXPECT_TRUE(colorNear(shot->getPixel32(405, 110), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(621, 21), 0x00FF00, 0));  // (10, 10)·2 + (600, 0)
    EXPECT_TRUE(colorNear(shot->getPixel32(629, 29), 0x00FF00, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(631, 31), 0, 0));
    // The child's position is added before the parent's scale: (5 + 10) × 2 + 600 = 630 across and
    // (5 + 10) × 2 = 30 down. globalToLocal must undo exactly this, up to rounding.
    Point g = inner->localToGlobal({5, 5});
    EXPECT_DOUBLE_EQ(g.x, 630);
    EXPECT_DOUBLE_EQ(g.y, 30);
    Point l = inner->globalToLocal({630, 30});
    EXPECT_NEAR(l.x, 5, 1e-9);
    EXPECT_NEAR(l.y, 5, 1e-9);
}

TEST_F(DisplayList, ScrollRectShiftsAndClips) {
    auto view = std::make_shared<Sprite>();
    view->x = 100;
    view->y = 100;
    // The rectangle's corner (10, 10) is moved to the view's position, so a local point p lands at
    // 100 + p - 10. Its size limits what shows to 100 to 120 on both axes, though the blue child
    // reaches much further.
    view->scrollRect = Rectangle{10, 10, 20, 20};
    view->addChild(rect(0, 0, 100, 100, 0x0000FF));
    view->addChild(rect(10, 10, 2, 2, 0xFF0000));  // lands at the view's origin
    stage->addChild(view);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(100, 100), 0xFF0000, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(119, 119), 0x0000FF, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(120, 110), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(110, 120), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(99, 105), 0, 0));
    // Coordinate conversion has to include the scroll shift, or it would disagree with the
    // drawing: 10 - 10 + 100 = 100, where ignoring the scroll would give 110.
    Point g = view->getChildAt(1)->localToGlobal({10, 10});
    EXPECT_DOUBLE_EQ(g.x, 100);

    // Nested clips intersect; a scaled clip scales with its owner.
    auto inner = std::make_shared<Sprite>();
    // inner sits at (10, 10) in the view, which is (100, 100) on the stage. Its own clip allows 5
    // × 2 = 10 pixels across and 40 down, but the view still cuts at 120. At (111, 105) the green
    // rectangle is clipped away and the blue one behind it shows.
    inner->scrollRect = Rectangle{0, 0, 5, 40};
    inner->scaleX = 2;
    inner->x = 10;
    inner->y = 10;
    inner->addChild(rect(0, 0, 100, 100, 0x00FF00));
    view->addChild(inner);
    shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(109, 119), 0x00FF00, 0));  // 5 × 2 wide, cut at 20 high
    EXPECT_TRUE(colorNear(shot->getPixel32(111, 105), 0x0000FF, 0));
}

TEST_F(DisplayList, BitmapsShowTheirPixelsAndFollowChanges) {
    auto image = std::make_shared<BitmapData>(4, 4, true, 0xFF00FF00);
    image->setPixel32(0, 0, 0xFFFF0000);
    auto bmp = std::make_shared<Bitmap>(image);
    bmp->x = 50;
    bmp->y = 60;
    // Each image pixel becomes a 4 by 4 block, so the bitmap covers x 50 to 66 and y 60 to 76, and
    // image pixel (0, 0) is what (51, 61) shows.
    bmp->scaleX = bmp->scaleY = 4;
    stage->addChild(bmp);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(51, 61), 0xFF0000, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(60, 70), 0x00FF00, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(66, 76), 0, 0));

    image->setPixel32(0, 0, 0xFF0000FF);  // a new version is uploaded again
    shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(51, 61), 0x0000FF, 0));

    // A new image must not show the old one's texture, whatever address it gets.
    bmp->bitmapData = std::make_shared<BitmapData>(4, 4, true, 0xFFFFFF00);
    // bmp let go of the old image in the assignment above, and this drops the test's own hold on
    // it.
    image.reset();
    shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(51, 61), 0xFFFF00, 0));
    // Once its image is disposed the bitmap draws nothing; the texture used for the previous shot
    // must not linger on the screen.
    bmp->bitmapData->dispose();
    shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(51, 61), 0, 0));
}

TEST_F(DisplayList, VectorShapesFillAndStroke) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawCircle(100, 100, 20);
    s->graphics.endFill();
    s->graphics.lineStyle(3, 0x00FF00);
    s->graphics.moveTo(200, 50);
    s->graphics.lineTo(300, 50);
    // A concave polygon (an L) filled from a path, with an outline.
    s->graphics.lineStyle();
    // The L is a bar from x 400 to 460 down to y 120, with a leg from x 400 to 420 down to y 160.
    // The path stops at (400, 160), and the fill closes the remaining edge back to the start.
    s->graphics.beginFill(0x0000FF);
    s->graphics.moveTo(400, 100);
    s->graphics.lineTo(460, 100);
    s->graphics.lineTo(460, 120);
    s->graphics.lineTo(420, 120);
    s->graphics.lineTo(420, 160);
    s->graphics.lineTo(400, 160);
    s->graphics.endFill();
    stage->addChild(s);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(100, 100), 0xFF0000, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(113, 113), 0xFF0000, 0));  // inside (r 18.4)
    EXPECT_TRUE(colorNear(shot->getPixel32(116, 116), 0, 0));         // outside (r 22.6)
    EXPECT_TRUE(colorNear(shot->getPixel32(250, 50), 0x00FF00, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(250, 54), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(450, 110), 0x0000FF, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(410, 150), 0x0000FF, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(440, 140), 0, 0));  // the notch of the L stays empty
}

TEST_F(DisplayList, BitmapFillRepeatsTheImage) {
    auto image = std::make_shared<BitmapData>(2, 2, true, 0xFF000000);
    image->setPixel32(0, 0, 0xFFFFFFFF);
    auto s = std::make_shared<Shape>();
    Matrix m;
    // Each image pixel grows to 5 by 5, so the pattern repeats every 10 pixels with white in the
    // first 5 of each direction. 22 is 2 past the second repeat, hence white, while 7 falls in the
    // black column.
    m.scale(5, 5);
    s->graphics.beginBitmapFill(image, m, true, false);
    s->graphics.drawRect(0, 0, 40, 40);
    s->graphics.endFill();
    stage->addChild(s);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(2, 2), 0xFFFFFF, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(7, 2), 0, 0));
    EXPECT_TRUE(colorNear(shot->getPixel32(22, 22), 0xFFFFFF, 0));  // the third repetition
}

TEST_F(DisplayList, DrawRendersAnObjectIntoAnImage) {
    auto s = std::make_shared<Sprite>();
    s->x = 500;  // ignored by draw
    s->addChild(rect(0, 0, 4, 4, 0xFF0000));
    s->addChild(rect(4, 0, 4, 4, 0x00FF00, 0.5));
    BitmapData target(10, 6, true, 0x00000000);
    Matrix m;
    m.translate(1, 2);
    // Only the matrix places the content: red covers x 1 to 5 and green x 5 to 9, both from y 2 to
    // 6. (4, 5) is the last red pixel, and (9, 5) is the first one past the green, still fully
    // transparent.
    target.draw(*s, m);
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
    EXPECT_EQ(target.getPixel32(1, 2), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(4, 5), 0xFFFF0000u);
    uint32_t half = target.getPixel32(6, 3);  // half-transparent green over nothing stays straight green
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);
    EXPECT_TRUE(colorNear(half, 0x00FF00, 2));
    EXPECT_EQ(target.getPixel32(9, 5), 0u);

    BitmapData opaque(4, 4, false, 0xFF0000FF);
    auto over = rect(0, 0, 2, 4, 0xFFFFFF, 0.5);
    // Without a matrix the object is drawn at the image's origin. Half white over blue gives 0x80
    // in red and green and leaves blue full; column 3 lies outside the 2 wide rectangle and keeps
    // its exact value.
    opaque.draw(*over);
    EXPECT_TRUE(colorNear(opaque.getPixel32(0, 0), 0x8080FF, 1));
    EXPECT_EQ(opaque.getPixel32(3, 0), 0xFF0000FFu);
}

}  // namespace
