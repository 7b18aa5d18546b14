// The on-screen joystick: presses inside and outside the ring, the knob's travel, distance and
// direction, a second touch, release, radius and region settings, the images chosen by the asset
// scale, and a mouse press arriving through the stage.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "OwnStageFixture.h"
#include "core/Engine.h"
#include "core/Joystick.h"
#include "platform/Assets.h"

using namespace zentrel;

namespace {

// Presses a joystick centred at (100, 100) and checks which touch it follows, where the knob goes
// and what distance and direction it reports. The fixture puts a real stage and an image library
// that invents bitmaps behind the engine's static state, then adds joystick 1, so the stage and
// library must be in place first. Two tests call the joystick directly, and the last sends mouse
// events through the stage. The library writes requested ids into a list owned by the fixture,
// which shows what file a scale selects. Joystick and engine state is static, so teardown has to
// undo it before the next test.
class Images : public platform::AssetLibrary {
public:
    // The list is borrowed and must outlive the library; the fixture owns it and resets Assets in
    // TearDown, before its own members go.
    explicit Images(std::vector<std::string>* asked) : asked(asked) {}
    std::vector<std::string>* asked;
    bool exists(const std::string&, std::optional<platform::AssetType>) const override { return true; }
    std::optional<std::string> getPath(const std::string&) const override { return std::nullopt; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override {
        asked->push_back(id);
        // The ring 100 wide, the knob 40.
        const int w = id.find("outer") != std::string::npos ? 100 : 40;
        return std::make_shared<platform::BitmapData>(w, w, true, 0xFF808080);
    }
    std::optional<platform::Bytes> getBytes(const std::string&) override { return std::nullopt; }
    std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
    std::vector<std::string> list(std::optional<platform::AssetType>) const override { return {}; }
};

class JoystickTest : public coretest::OwnStageTest {
protected:
    void SetUp() override {
        OwnStageTest::SetUp();
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_unique<Images>(&asked));
        Engine::stage = stage;
        // With these scales at 1, a mouse press at (100, 110) gives the same half travel as a
        // direct onBegin there.
        Engine::screenScaleX = Engine::screenScaleY = 1;
        Engine::SCALE = 1;
        Joystick::addJoystick(1, 100, 100);
    }
    void TearDown() override {
        // stop() drops the table: take the joysticks out first.
        std::vector<std::shared_ptr<Joystick>> all;
        if (Joystick::joystickMap)
            for (auto& [id, j] : *Joystick::joystickMap) all.push_back(j);
        // The copied pointers keep the joysticks alive and the loop valid after the first stop()
        // has dropped the table.
        for (auto& j : all) j->stop();
        Joystick::joystickMap.reset();
        Joystick::initialized = false;
        // Cleared before the base TearDown destroys the stage, so the engine is not left with a
        // dangling pointer.
        Engine::stage = nullptr;
        Engine::screenScaleX = Engine::screenScaleY = 0;
        Engine::SCALE = 1;
        platform::Assets::reset();
        OwnStageTest::TearDown();
    }
    Joystick& stick() { return *Joystick::joystickMap->at(1); }

    std::vector<std::string> asked;
};

}  // namespace

TEST_F(JoystickTest, PressesDistancesAndDirections) {
    EXPECT_EQ(Joystick::getJoystickRadius(1, false), 50);
    EXPECT_EQ(Joystick::getJoystickRadius(1), 30);  // inner by default
    struct Case {
        const char* name;
        double x, y;
        bool taken;
        // Distance is a fraction of the knob's travel of 20: 10 pixels down gives 10 / 20 = 0.5.
        // Direction is in degrees, 90 being down and 360, not 0, being right.
        double distance, direction, knobX, knobY;
    } cases[] = {
        {"beyond the travel: the knob stops at 20", 130, 100, true, 1, 360, 120, 100},
        {"within the travel", 100, 110, true, 0.5, 90, 100, 110},
        {"outside the ring: not taken", 160, 100, false, 0, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joystick& j = stick();
        j.onBegin(c.x, c.y, 5);
        // True even for the press outside the ring, so only the touch id tells whether a press was
        // taken.
        EXPECT_TRUE(Joystick::isJoystickPressed(1));
        EXPECT_EQ(j.joystickTouchID, c.taken ? 5 : -1);
        EXPECT_NEAR(Joystick::getJoystickDisDir(1), c.distance, 1e-12);
        EXPECT_NEAR(Joystick::getJoystickDisDir(1, false), c.direction, 1e-12);
        // The image is placed by its left edge; half of its 40 pixels gives the knob's centre.
        EXPECT_NEAR(j.innerImage->x + 20, c.knobX, 1e-12);
        EXPECT_NEAR(j.innerImage->y + 20, c.knobY, 1e-12);
        // A second touch changes nothing while one is followed.
        if (c.taken) {
            // (70, 70) is about 42 from the centre, inside the radius of 50, so it is refused
            // because touch 5 is held and not for its position.
            j.onBegin(70, 70, 6);
            EXPECT_EQ(j.joystickTouchID, 5);
        }
        // The release point lies outside the ring: a followed touch ends by its id, wherever it is
        // lifted.
        j.onEnd(0, 0, 5);
        if (!c.taken) j.isPressed = false;  // an untaken press leaves it marked until a release
        EXPECT_FALSE(Joystick::isJoystickPressed(1));
        EXPECT_EQ(Joystick::getJoystickDisDir(1), 0);
        EXPECT_EQ(Joystick::getJoystickDisDir(1, false), 0);
    }
    Joystick::setDefaultDirection(1, 270);
    // Touch id 0 is a real touch; -1 stands for none.
    stick().onBegin(100, 110, 0);
    stick().onMove(100, 300, 0);  // dragged beyond the ring: the knob stays at full travel
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 1);
    stick().onEnd(0, 0, 0);
    // At rest the direction is now the default set above, where it was 0 before.
    EXPECT_EQ(Joystick::getJoystickDisDir(1, false), 270);
}

TEST_F(JoystickTest, RadiiRegionsAndImages) {
    Joystick::setJoystickRadius(1, true, 50);  // the outer radius already is 50: sets the inner one
    EXPECT_EQ(Joystick::getJoystickRadius(1), 50);
    EXPECT_EQ(Joystick::getJoystickRadius(1, false), 50);
    EXPECT_EQ(Joystick::getJoystickRadius(99), 0);  // unknown ids answer 0

    Joystick::addJoystick(2, 0, 0, Joystick::showWherePressed, 10, 20, 300, 200, true);
    Joystick& where = *Joystick::joystickMap->at(2);
    EXPECT_FALSE(where.outerImage->visible);
    // Property 3 is the third of the four region numbers passed above.
    EXPECT_EQ(Joystick::getTouchRegionPropertyForRJ(2, 3), 300);
    where.onBegin(5, 50, 1);  // outside the region
    EXPECT_EQ(where.joystickTouchID, -1);
    where.onBegin(200, 100, 1);
    EXPECT_EQ(where.joystickTouchID, 1);
    EXPECT_TRUE(where.outerImage->visible);
    // The centre was 0 when added; the accepted press moved it to the press point.
    EXPECT_EQ(Joystick::getJoystickCenter(2), 200);

    struct Case {
        double scale;
        const char* file;
    } cases[] = {{1, "assets/data/N.png"},
                 {1.5, "assets/data/N@1.5x.png"},
                 {2, "assets/data/N@2x.png"},
                 {3, "assets/data/N@4x.png"}};
    for (const Case& c : cases) {
        Engine::SCALE = c.scale;
        asked.clear();
        Joystick::setJoystickImage(1, true, "N");
        // Comparing the whole list also proves that one call makes a single request.
        EXPECT_EQ(asked, (std::vector<std::string>{c.file}));
    }
}

TEST_F(JoystickTest, AMousePressThroughTheStage) {
    stage->injectMouse(platform::MouseEvent::MOUSE_DOWN, 100, 110);
    // The injected event reaches the joystick during the frame, so the state is read only
    // afterwards.
    ASSERT_TRUE(stage->runFrame());
    EXPECT_TRUE(Joystick::isJoystickPressed(1));
    EXPECT_NEAR(Joystick::getJoystickDisDir(1), 0.5, 1e-12);
    stage->injectMouse(platform::MouseEvent::MOUSE_UP, 100, 110);
    ASSERT_TRUE(stage->runFrame());
    EXPECT_FALSE(Joystick::isJoystickPressed(1));
}
