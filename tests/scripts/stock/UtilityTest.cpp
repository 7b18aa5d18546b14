// The stock actor utilities on the real engine: both Cannot Exit Screen behaviours against a
// scrolled camera, the screen blend mode as drawn, an actor anchored to the screen, an actor
// simulated off screen, and every stock class made by its name with its attribute table.

#include <cmath>
#include <string>
#include <vector>

#include "StockFixture.h"
#include "behavior/ScriptRegistry.h"
#include "core/Engine.h"
#include "graphics/Layer.h"
#include "graphics/SheetAnimation.h"
#include "platform/BitmapData.h"
#include "scripts/stock/Design_107_107_AlwaysSimulate.h"
#include "scripts/stock/Design_109_109_trgegwgreg.h"
#include "scripts/stock/Design_12_12_FacetheMouse.h"
#include "scripts/stock/Design_17_17_2WayHorizontalMovementWithTurn.h"
#include "scripts/stock/Design_192_192_CannotExitScreen.h"
#include "scripts/stock/Design_193_193_AnchortoScreen.h"
#include "scripts/stock/Design_194_194_Fullscreenmodeafteeclick.h"
#include "scripts/stock/Design_34_34_blend.h"
#include "scripts/stock/Design_46_46_CannotExitScreen.h"
#include "scripts/stock/Design_57_57_4WayMovement.h"
#include "scripts/stock/Design_62_62_2WayHorizontalMovement.h"

namespace {

using platform::Value;
using zentrel::Actor;
using zentrel::Script;

// Adds to the stock fixture a camera placed by its corner and a look at one drawn pixel. The tests
// below enter a plain screen first, since both helpers work on the running engine and its stage.
class UtilityTest : public gamerules::StockFixture {
protected:
    // The camera's view with its top-left corner at (x, y) of the scene.
    void viewFrom(double x, double y) {
        // The camera is moved by its centre, so half a screen is added to the corner wanted: on
        // the 864 × 480 screen, the corner (864, 480) is reached with the centre (1296, 720).
        engine->moveCamera(x + zentrel::Engine::screenWidthHalf, y + zentrel::Engine::screenHeightHalf);
        // The comparison is exact, so a camera stopped short by the scene's bounds shows up here
        // and not as a puzzling position later. A failed ASSERT leaves just this helper; the
        // calling test runs on.
        ASSERT_EQ(Script::getScreenX(), x);
        ASSERT_EQ(Script::getScreenY(), y);
    }
    // The alpha byte is masked off, so colours are compared as 0xRRGGBB. With no picture to read,
    // the result has bits above the lower 24 and so equals no masked colour.
    uint32_t pixel(int x, int y) {
        auto picture = stage->readPixels();
        return picture ? picture->getPixel32(x, y) & 0xFFFFFF : 0xDEADBEEF;
    }
};

TEST_F(UtilityTest, CannotExitScreenHoldsTheActorInTheScrolledView) {
    // Three screens each way make a scene of 2592 × 1440, so a view with its corner at (864, 480)
    // has a whole screen of scene on every side and each edge can be overstepped inside the scene.
    enterLargePlain(3);
    struct Case {
        const char* what;
        double viewX, viewY;  // the camera's top-left corner
        double x, y;          // the actor placed at
        double vx, vy;
        double ex, ey;    // held at
        double evx, evy;  // its velocities then
        int width = 16;
    };
    // The view from (864, 480) ends at (1728, 960), so a 16 pixel actor is held at most at x =
    // 1728 - 16 = 1712 and y = 960 - 16 = 944. The axes are separate: past the left edge the x
    // velocity becomes 0 while y keeps its -1. The 900 pixel actor cannot fit; its right edge goes
    // to 1728, which puts its left one at 828, outside the view.
    const Case cases[] = {
        {"past the left edge", 864, 480, 860, 600, -2, -1, 864, 600, 0, -1},
        {"past the top edge", 864, 480, 1000, 470, 1, -2, 1000, 480, 1, 0},
        {"past the right edge", 864, 480, 1715, 600, 3, 1, 1712, 600, 0, 1},
        {"past the bottom edge", 864, 480, 1000, 946, -1, 2, 1000, 944, -1, 0},
        {"past the top left corner", 864, 480, 850, 470, -1, -1, 864, 480, 0, 0},
        {"touching the left edge: untouched", 864, 480, 864, 600, 1, 0, 864, 600, 1, 0},
        {"touching the bottom edge: untouched", 864, 480, 1000, 944, 0, -1, 1000, 944, 0, -1},
        {"inside the scene but left of the view", 864, 480, 100, 600, 0, 0, 864, 600, 0, 0},
        {"unscrolled: the scene's origin", 0, 0, -3, 100, -1, 0, 0, 100, 0, 0},
        {"wider than the screen: its right edge on the view's", 864, 480, 900, 600, 0, 0, 864 + 864 - 900,
         600, 0, 0, 900},
    };
    // Both behaviours run through the same table, so a difference between the two shows as a
    // failure under its own trace name.
    for (int behavior : {46, 192}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(behavior == 46 ? "Cannot Exit Screen: " : "Cannot Exit Screen Copy: ") +
                         c.what);
            // The view is set afresh for each row, because one row looks from the scene's origin
            // and the next ones need the scrolled view again.
            viewFrom(c.viewX, c.viewY);
            Actor* a = square(c.x, c.y, c.width, 16);
            ASSERT_EQ(a->getWidth(), c.width);
            ASSERT_TRUE(attachTo<Script>(a, behavior));
            // One row starts the actor at x = 100, wholly outside the view. An actor off screen is
            // otherwise not simulated, as the test of the always simulated actor shows.
            EXPECT_TRUE(a->alwaysSimulates());
            a->setXVelocity(c.vx);
            a->setYVelocity(c.vy);
            frame();
            EXPECT_EQ(a->getXVelocity(), c.evx);
            EXPECT_EQ(a->getYVelocity(), c.evy);
            // A position is compared just on an axis whose expected velocity is 0. On the other
            // axis the actor may still travel during the frame: at velocity 1, 10 pixels a second,
            // it covers about a tenth of a pixel, and an exact comparison would fail.
            if (c.evx == 0) {
                EXPECT_EQ(a->getX(), c.ex);
            }
            if (c.evy == 0) {
                EXPECT_EQ(a->getY(), c.ey);
            }
            // The next row places an actor of the same type, which must not come with this row's
            // behaviour still on it, least of all when the loop goes on to the second behaviour.
            retire(a);
        }
    }
}

TEST_F(UtilityTest, ADisabledCannotExitScreenLetsTheActorGo) {
    enterPlain();
    // At -20 the 16 pixel actor would lie wholly left of the screen. It has no velocity, so any
    // change of x comes from the behaviour.
    Actor* a = plain(-20, 100);
    ASSERT_TRUE(attachTo<Script>(a, 46));
    a->disableBehavior("Cannot Exit Screen");
    frames(3);
    EXPECT_EQ(a->getX(), -20);
    // Enabling must work on the same attached script: one frame later the actor is back at the
    // left edge.
    a->enableBehavior("Cannot Exit Screen");
    frame();
    EXPECT_EQ(a->getX(), 0);
}

// Screen: each channel becomes src + dst - src × dst, over whatever lies below.
TEST_F(UtilityTest, BlendDrawsTheActorInTheScreenMode) {
    enterPlain();
    const uint32_t below = 0x4080C0, src = 0x806040;
    // The 64 pixel ground is placed first and the two 32 pixel actors side by side on its upper
    // half, so each has the same colour below it and the lower half stays bare.
    square(300, 200, 64, 64, 0xFF000000u | below);
    Actor* normal = square(300, 200, 32, 32, 0xFF000000u | src);
    Actor* blended = plain(332, 200);
    // Both animations have the same colour, so after the switch at the end the blended pixel has
    // to come out the same.
    gamerules::giveAnimations(blended, {"square", "other"}, 0, 0xFF000000u | src, 32, 32);
    gamerules::showAt(blended, "square", 332, 200);
    ASSERT_EQ(normal->getX(), 300);
    ASSERT_TRUE(attachTo<scripts::Design_34_34_blend>(blended, 34));
    frames(2);
    // Samples at the middle of the normal actor, the middle of the blended one, and the bare
    // ground at y = 250, below both actors, which end at y = 232.
    const uint32_t n = pixel(316, 216), b = pixel(348, 216), g = pixel(316, 250);
    EXPECT_EQ(g, below) << std::hex << g;
    EXPECT_EQ(n, src) << "drawn normally it covers what is below: " << std::hex << n;
    for (int shift : {16, 8, 0}) {
        // For red, src 128 over dst 64 gives 128 + 64 - 128 × 64 / 255, about 159.9. The tolerance
        // of 2 leaves room for rounding to whole channel values.
        const double s = ((src >> shift) & 0xFF) / 255.0, d = ((below >> shift) & 0xFF) / 255.0;
        const double expected = (s + d - s * d) * 255;
        EXPECT_NEAR(static_cast<double>((b >> shift) & 0xFF), expected, 2.0)
            << "channel at bit " << shift << ", read 0x" << std::hex << b;
    }
    // Its other animations blend too.
    blended->setAnimation("other");
    frame();
    EXPECT_EQ(pixel(348, 216), b);
}

// The game's burst where the Vorrim rises carries it: every picture of it lightens the ground.
TEST_F(UtilityTest, TheVorrimsRisingBurstIsDrawnInTheScreenMode) {
    enterPlain();
    Actor* burst = place(116, 300, 200);
    ASSERT_TRUE(burst);
    // Nothing is attached by hand here: the script has to come with the actor type from the game's
    // data.
    EXPECT_TRUE(scriptOf<scripts::Design_34_34_blend>(burst, "blend"));
    // Without this check an actor with no animations would pass the loop below untested.
    ASSERT_FALSE(burst->animationMap.empty());
    for (const auto& [name, animation] : burst->animationMap) {
        auto* sheet = dynamic_cast<zentrel::SheetAnimation*>(animation.get());
        ASSERT_TRUE(sheet) << name;
        EXPECT_EQ(sheet->blendName, "SCREEN") << name;
    }
}

// Two equal squares, one anchored and one not, are seen through the same camera move, so the
// second proves that the view did scroll.
TEST_F(UtilityTest, AnAnchoredActorStaysOnTheScreenWhenTheCameraMoves) {
    enterLargePlain(2);
    const uint32_t color = 0x20E040;
    Actor* anchored = square(100, 100, 32, 32, 0xFF000000u | color);
    Actor* scrolled = square(100, 300, 32, 32, 0xFF000000u | color);
    ASSERT_TRUE(attachTo<scripts::Design_193_193_AnchortoScreen>(anchored, 193));
    EXPECT_TRUE(anchored->isHUD);
    // Anchoring moves the actor into the HUD layer at once on attaching, before any frame has run.
    EXPECT_EQ(anchored->parent(), engine->hudLayer.get());
    viewFrom(400, 200);
    frames(2);
    EXPECT_EQ(anchored->getScreenX(), 100);
    EXPECT_EQ(anchored->getScreenY(), 100);
    EXPECT_EQ(scrolled->getScreenX(), 100 - 400);
    // (116, 116) is the middle of the 32 pixel square at (100, 100). The unanchored one was
    // centred on (116, 316) before the move and is now 300 pixels left of the screen.
    EXPECT_EQ(pixel(116, 116), color) << "drawn where it was put on the screen";
    EXPECT_NE(pixel(116, 316), color) << "the other one scrolled away";
}

TEST_F(UtilityTest, AnAlwaysSimulatedActorMovesOffScreen) {
    enterLargePlain(3);
    // Both actors stand at x = 1500, beyond the 864 pixels that the screen shows from the scene's
    // left side, and differ only in the behaviour and their row.
    Actor* kept = plain(1500, 100);
    Actor* other = plain(1500, 200);
    ASSERT_TRUE(attachTo<scripts::Design_107_107_AlwaysSimulate>(kept, 107));
    EXPECT_TRUE(kept->alwaysSimulates());
    EXPECT_FALSE(other->alwaysSimulates());
    frame();
    for (Actor* a : {kept, other}) a->setXVelocity(10);  // 100 pixels a second
    frames(50);
    // 50 frames of 10 ms make half a second, so 100 pixels a second carry the actor 50 pixels,
    // from 1500 to 1550.
    EXPECT_NEAR(kept->getX(), 1550, 1) << "simulated while far off screen";
    EXPECT_EQ(other->getX(), 1500) << "an actor off screen waits";
}

// Each stock class is made by its registered name, with its attribute table: display name to
// field, "Actor" included; the utilities and the empty ones hold nothing else.
TEST_F(UtilityTest, EveryStockClassIsMadeByItsNameWithItsAttributeTable) {
    enterPlain();
    using Names = std::vector<std::pair<std::string, std::string>>;
    const Names none;
    const Names fourWay = {{"Down Control", "_DownControl"},
                           {"Left Control", "_LeftControl"},
                           {"Right Control", "_RightControl"},
                           {"Move X", "_MoveX"},
                           {"Move Y", "_MoveY"},
                           {"Stop Turning", "_StopTurning"},
                           {"Speed", "_Speed"},
                           {"Prefer X", "_PreferX"},
                           {"Diagonal Stop", "_DiagonalStop"},
                           {"Use Controls", "_UseControls"},
                           {"X Idle", "_XIdle"},
                           {"Y Idle", "_YIdle"},
                           {"Up Animation (Idle)", "_UpAnimationIdle"},
                           {"Up Animation", "_UpAnimation"},
                           {"Down Animation (Idle)", "_DownAnimationIdle"},
                           {"Down Animation", "_DownAnimation"},
                           {"Left Animation (Idle)", "_LeftAnimationIdle"},
                           {"Left Animation", "_LeftAnimation"},
                           {"Right Animation (Idle)", "_RightAnimationIdle"},
                           {"Right Animation", "_RightAnimation"},
                           {"Use Animations", "_UseAnimations"},
                           {"Up Control", "_UpControl"}};
    const Names twoWay = {{"Left Control", "_LeftControl"},
                          {"Right Control", "_RightControl"},
                          {"Move X", "_MoveX"},
                          {"Use Controls", "_UseControls"},
                          {"Prevent Vertical Movement", "_PreventVerticalMovement"},
                          {"Start Y", "_StartY"},
                          {"Left Animation (Idle)", "_LeftAnimationIdle"},
                          {"Left Animation", "_LeftAnimation"},
                          {"Right Animation (Idle)", "_RightAnimationIdle"},
                          {"Speed", "_Speed"},
                          {"Right Animation", "_RightAnimation"},
                          {"Use Animations", "_UseAnimations"},
                          {"Stop Turning", "_StopTurning"}};
    // The turning variant has the 13 pairs of the plain one and four more, so it starts from a
    // copy; with "Actor" its table must hold 18 entries.
    Names turning = twoWay;
    turning.insert(turning.end(), {{"Right Animation (Turn)", "_RightAnimationTurn"},
                                   {"Left Animation (Turn)", "_LeftAnimationTurn"},
                                   {"Prevent Movement While Turning", "_PreventMovementWhileTurning"},
                                   {"randomizer", "_randomizer"}});
    const Names face = {{"Distance X", "_DistanceX"}, {"Distance Y", "_DistanceY"}, {"Facing", "_Facing"}};
    struct Case {
        const char* name;
        // A reference, so the lists above have to outlive the table of cases; that is also why the
        // empty list is a named variable.
        const Names& names;
        bool (*isOurs)(const Script*);
    };
// The class name is given once and used both as the text looked up in the registry and as the type
// in the cast, so the two cannot drift apart. The lambda captures nothing and so converts to the
// plain function pointer.
#define STOCK(C, N)                                                                          \
    {                                                                                        \
#C, N, [](const Script* s) { return dynamic_cast<const scripts::C*>(s) != nullptr; } \
    }
// As above, but the type is looked for in the nested shape namespace, while the registered name
// still begins with "scripts." alone.
#define SHAPE(C, N)                                                                                 \
    {                                                                                               \
#C, N, [](const Script* s) { return dynamic_cast<const scripts::shape::C*>(s) != nullptr; } \
    }
    const Case cases[] = {
        STOCK(Design_57_57_4WayMovement, fourWay),
        STOCK(Design_62_62_2WayHorizontalMovement, twoWay),
        STOCK(Design_17_17_2WayHorizontalMovementWithTurn, turning),
        STOCK(Design_12_12_FacetheMouse, face),
        STOCK(Design_46_46_CannotExitScreen, none),
        STOCK(Design_192_192_CannotExitScreen, none),
        STOCK(Design_193_193_AnchortoScreen, none),
        STOCK(Design_107_107_AlwaysSimulate, none),
        STOCK(Design_194_194_Fullscreenmodeafteeclick, none),
        STOCK(Design_34_34_blend, none),
        STOCK(Design_109_109_trgegwgreg, none),
        // The empty ones run as their bare shapes.
        SHAPE(Design_8_8_reenter, none),
        SHAPE(Design_55_55_testyzoo, none),
        SHAPE(Design_128_128_createteleporter, none),
        SHAPE(Design_113_113_menuscreen, none),
    };
#undef STOCK
#undef SHAPE
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor* a = plain();
        const zentrel::ScriptClass* made = zentrel::ScriptRegistry::find(std::string("scripts.") + c.name);
        ASSERT_TRUE(made);
        // The script is created for the actor directly, without attaching it or giving it
        // attribute values, so its table is seen as the class itself fills it.
        std::shared_ptr<Script> s = made->create(a);
        ASSERT_TRUE(s);
        EXPECT_TRUE(c.isOurs(s.get()));
        const auto map = s->nameMap.mapRef();
        ASSERT_TRUE(map);
        // One more than the list, for "Actor". Together with the lookups below, the equal size
        // rules out entries that the list does not name.
        EXPECT_EQ(map->size(), c.names.size() + 1);
        // "Actor" maps to a field without the leading underscore that the other field names have,
        // so it is checked apart from the lists.
        EXPECT_EQ(map->get("Actor"), Value("actor"));
        for (const auto& [display, field] : c.names) EXPECT_EQ(map->get(display), Value(field)) << display;
        retire(a);
    }
}

}  // namespace
