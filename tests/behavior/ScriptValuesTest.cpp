// The scripting interface's value helpers, input, physics, fonts, web and service stubs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Value.h"

using namespace zentrel;
using platform::Value;

namespace {

// An engine on a bare sprite, with no scene loaded, is enough for these helpers. Much of what they
// touch is static (the input state, scale, camera, debug and physics switches, and the URL
// opener), so it would leak from one test into the next; SetUp and TearDown put it back. The log
// is declared first and therefore destroyed last, after the engine and its root.
class ScriptValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::resetState();
        engine = std::make_unique<Engine>(root, false);
    }
    void TearDown() override {
        // The world is released while its engine still exists.
        engine->world.reset();
        engine.reset();
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::DEBUG_DRAW = false;
        PhysicsWorld::continuousPhysics = false;
        Input::resetState();
        // The web test installs an opener that holds a reference to one of its local variables, so
        // it must not stay installed after that test has returned.
        platform::setURLOpener(nullptr);
    }
    platform::LogCapture log;
    platform::Sprite root;
    std::unique_ptr<Engine> engine;
};

TEST_F(ScriptValuesTest, BooleansNumbersAndPresence) {
    // Only the boolean true and the exact text "true" count. Case and blanks matter, and the
    // number 1 is not true.
    EXPECT_TRUE(Script::asBoolean(Value("true")));
    EXPECT_TRUE(Script::asBoolean(Value(true)));
    EXPECT_FALSE(Script::asBoolean(Value("TRUE")));
    EXPECT_FALSE(Script::asBoolean(Value(1)));
    EXPECT_FALSE(Script::asBoolean(Value()));
    EXPECT_FALSE(Script::asBoolean(Value(" true")));

    // A text is read as far as it forms a number: "12abc" stops at the a, and "  -2.5e1x" skips
    // the blanks and gives -2.5 × 10 = -25.
    EXPECT_DOUBLE_EQ(Script::asNumber(Value("12abc")), 12);
    EXPECT_DOUBLE_EQ(Script::asNumber(Value("  -2.5e1x")), -25);
    // Text without a leading number gives NaN, the empty text included, while null further down
    // gives 0. Callers that treat the two alike would get different sums.
    EXPECT_TRUE(std::isnan(Script::asNumber(Value("abc"))));
    EXPECT_TRUE(std::isnan(Script::asNumber(Value(""))));
    EXPECT_DOUBLE_EQ(Script::asNumber(Value(true)), 1);
    EXPECT_DOUBLE_EQ(Script::asNumber(Value(false)), 0);
    EXPECT_DOUBLE_EQ(Script::asNumber(Value()), 0);
    EXPECT_DOUBLE_EQ(Script::asNumber(Value(7)), 7);
    EXPECT_DOUBLE_EQ(Script::asNumber(Value(7.25)), 7.25);
    // Nothing so far may have been logged, NaN results included. The object below then accounts
    // for the single message, and it yields 0 rather than NaN.
    EXPECT_TRUE(log.texts().empty());
    const Value actor(std::make_shared<platform::Object>());
    EXPECT_DOUBLE_EQ(Script::asNumber(actor), 0);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0], actor.toString() + " is not a number!");

    // Only null counts as having no value; an empty text and 0 are values.
    EXPECT_TRUE(Script::hasValue(Value("")));
    EXPECT_TRUE(Script::hasValue(Value(0)));
    EXPECT_FALSE(Script::hasValue(Value()));
    // Numbers and booleans are primitive; a text is not, even when it spells a number.
    EXPECT_FALSE(Script::isPrimitive(Value("1")));
    EXPECT_FALSE(Script::isPrimitive(Value()));
    EXPECT_TRUE(Script::isPrimitive(Value(false)));
    EXPECT_TRUE(Script::isPrimitive(Value(2.5)));
    EXPECT_TRUE(Script::getDefaultValue().isNull());
}

TEST_F(ScriptValuesTest, SameAsComparesNumbersByValueTextsByCharactersObjectsByIdentity) {
    const auto a = std::make_shared<platform::Object>();
    const auto b = std::make_shared<platform::Object>();
    struct Case {
        Value one, two;
        bool same;
    };
    // The pairs cover both orders of null, an integer against a float of equal value, two objects
    // with equal content but separate identity, and the text "3" against the number 3, which are
    // not converted to each other.
    const std::vector<Case> cases = {
        {Value(), Value(), true},      {Value(), Value("x"), false},
        {Value("x"), Value(), false},  {Value(std::string("abc")), Value(std::string("abc")), true},
        {Value(3), Value(3.0), true},  {Value(3), Value(4), false},
        {Value(a), Value(a), true},    {Value(a), Value(b), false},
        {Value("3"), Value(3), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Script::sameAs(cases[i].one, cases[i].two), cases[i].same);
    }
    // One match among the two candidates is enough; here the second matches, as 2 equals 2.0.
    EXPECT_TRUE(Script::sameAsAny(Value(2), Value(1), Value(2.0)));
    EXPECT_FALSE(Script::sameAsAny(Value(2), Value(1), Value()));
}

TEST_F(ScriptValuesTest, TextOrderIsByUnsignedBytes) {
    // The last argument picks the question: -1 asks whether the first text comes before the
    // second, 0 whether it comes after.
    EXPECT_TRUE(Script::strCompare("a", "b", -1));
    EXPECT_FALSE(Script::strCompare("a", "b", 0));
    EXPECT_TRUE(Script::strCompare("b", "a", 0));
    // A text that is the beginning of another sorts before it. Equal texts are neither before nor
    // after.
    EXPECT_TRUE(Script::strCompareBefore("ab", "abc"));
    EXPECT_FALSE(Script::strCompareAfter("ab", "abc"));
    EXPECT_FALSE(Script::strCompareBefore("same", "same"));
    EXPECT_FALSE(Script::strCompareAfter("same", "same"));
    // A byte of 0xC3 sorts after every ASCII letter.
    EXPECT_TRUE(Script::strCompareAfter("\xC3\xA9", "z"));
}

TEST_F(ScriptValuesTest, CharactersFromCodes) {
    EXPECT_EQ(Script::charFromCharCode(Value(65)), "A");
    EXPECT_EQ(Script::charFromCharCode(Value(32)), " ");
    // These are the ends of the two control ranges, 0 to 31 and 127 to 159, with one code from the
    // middle; 32 and 160 just outside them are accepted.
    for (int control : {0, 31, 127, 140, 159})
        EXPECT_EQ(Script::charFromCharCode(Value(control)), "") << control;
    EXPECT_EQ(Script::charFromCharCode(Value()), "");
    EXPECT_EQ(Script::charFromCharCode(Value(-1)), "");
    // Codes above 127 come back as UTF-8: two bytes for 160, three for 0x20AC.
    EXPECT_EQ(Script::charFromCharCode(Value(160)), "\xC2\xA0");
    EXPECT_EQ(Script::charFromCharCode(Value(0x20AC)), "\xE2\x82\xAC");
    // Far beyond 0x10FFFF, the last Unicode code point, so there is nothing to encode.
    EXPECT_EQ(Script::charFromCharCode(Value(0x7FFFFFFF)), "");
}

TEST_F(ScriptValuesTest, RandomWholeNumbersIncludeBothTruncatedBounds) {
    struct Case {
        double low, high;
        std::set<int> expected;
    };
    // Bounds may come in either order and are truncated toward zero: 2.9 and 2.1 both become 2,
    // and -1.5 becomes -1, so -2 must never appear.
    const std::vector<Case> cases = {
        {1, 5, {1, 2, 3, 4, 5}},
        {5, 1, {1, 2, 3, 4, 5}},
        {2.9, 2.1, {2}},
        {-1.5, 1, {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        std::set<int> seen;
        // With five equally likely values, the chance that one is missing after 2000 draws is
        // about 5 × 0.8^2000, practically zero, so comparing the complete set does not make the
        // test flaky.
        for (int i = 0; i < 2000; ++i) seen.insert(Script::randomInt(c.low, c.high));
        EXPECT_EQ(seen, c.expected);
    }
    for (int i = 0; i < 1000; ++i) {
        const double r = Script::randomFloat();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    // NaN cannot serve as a bound; the answer is 0 with a log entry, even though 0 need not lie in
    // any range the caller meant.
    EXPECT_EQ(Script::randomInt(std::nan(""), 3), 0);
    EXPECT_TRUE(log.contains("randomInt"));
}

TEST_F(ScriptValuesTest, Base64PaddingAndRoundTrip) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string text;
    };
    // Three bytes make four characters, and a shorter last group is filled up with "=". M is 0x4D,
    // bits 010011 01; padded with zeros that is 19 and 16, so T and Q, then two "=". The last case
    // also produces the character "/".
    const std::vector<Case> cases = {
        {{}, ""},
        {{'M'}, "TQ=="},
        {{'M', 'a'}, "TWE="},
        {{'M', 'a', 'n'}, "TWFu"},
        {{0xFF, 0x00, 0x80, 0x7F}, "/wCAfw=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Script::toBase64(c.bytes), c.text);
        EXPECT_EQ(Script::fromBase64(c.text), c.bytes);
    }
    // Covers each byte value once. 256 is 85 × 3 + 1, so the text also ends in a padded group.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Script::fromBase64(Script::toBase64(all)), all);
    // Unpadded text decodes too; leftover bits are dropped.
    EXPECT_EQ(Script::fromBase64("TWE"), (std::vector<uint8_t>{'M', 'a'}));
    EXPECT_TRUE(log.texts().empty());
    // One bad character discards the whole result; the bytes before it are not returned.
    EXPECT_TRUE(Script::fromBase64("TW*u").empty());
    EXPECT_TRUE(log.contains("fromBase64: invalid character"));
}

TEST_F(ScriptValuesTest, NonAsciiTextBecomesEscapes) {
    struct Case {
        std::string text, escaped;
    };
    // An escape is "~x" and at least four upper-case hex digits, five for 0x1F600. Broken UTF-8
    // does not stop the conversion: a stray continuation byte gives 0000, and a final 0xC3 without
    // its second byte keeps its own bits, 3 × 64 = 0xC0, with the missing ones taken as zero.
    const std::vector<Case> cases = {
        {"plain", "plain"},           {"a\xC3\xA9", "a~x00E9"},
        {"\xE2\x82\xAC!", "~x20AC!"}, {"\xF0\x9F\x98\x80", "~x1F600"},
        {"\x80", "~x0000"},           {"\xC3\xA9\xC3\xA9x\xC3", "~x00E9~x00E9x~x00C0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Script::convertToPseudoUnicode(c.text), c.escaped) << c.escaped;
}

TEST_F(ScriptValuesTest, MouseInTheSceneAddsTheCameraScroll) {
    Input::mouseX = 100;
    Input::mouseY = 60;
    // At scale 1 with the camera at zero, screen and scene positions are the same.
    EXPECT_DOUBLE_EQ(Script::getMouseWorldX(), Script::getMouseX());
    EXPECT_DOUBLE_EQ(Script::getMouseWorldY(), Script::getMouseY());

    // The camera scrolled 32 × 16 game pixels at the asset scale 2.
    Engine::SCALE = 2;
    // The camera position is negative and already scaled, so it is divided by 2 and subtracted: x
    // is 100 / 2 + 64 / 2 = 82, y is 60 / 2 + 32 / 2 = 46.
    Engine::cameraX = -64;
    Engine::cameraY = -32;
    EXPECT_DOUBLE_EQ(Script::getMouseX(), 50);
    EXPECT_DOUBLE_EQ(Script::getMouseY(), 30);
    EXPECT_DOUBLE_EQ(Script::getMouseWorldX(), 82);
    EXPECT_DOUBLE_EQ(Script::getMouseWorldY(), 46);
    EXPECT_DOUBLE_EQ(Script::getMouseWorldX(), Script::getMouseX() + Script::getScreenX());

    // The press and release points are plain static fields that are returned unscaled. TearDown
    // does not reset them, so the test does it itself.
    Script::mpx = 4;
    Script::mry = 9;
    EXPECT_DOUBLE_EQ(Script::getMousePressedX(), 4);
    EXPECT_DOUBLE_EQ(Script::getMouseReleasedY(), 9);
    Script::mpx = Script::mry = 0;
}

TEST_F(ScriptValuesTest, ControlsAndButtonsComeFromTheInputService) {
    Input::define("jump", {32});
    EXPECT_FALSE(Script::isKeyDown("jump"));
    // The press is visible at once, without an update. The release takes effect only in the next
    // Input::update, so a press and release in the same step can still be noticed.
    Script::simulateKeyPress("jump");
    EXPECT_TRUE(Script::isKeyDown("jump"));
    EXPECT_TRUE(Script::isKeyPressed("jump"));
    Script::simulateKeyRelease("jump");
    EXPECT_TRUE(Script::isKeyDown("jump")) << "the release waits for a later step than the press";
    Input::update();
    EXPECT_FALSE(Script::isKeyDown("jump"));
    EXPECT_FALSE(Script::isKeyDown("never defined"));
    EXPECT_FALSE(Script::isCtrlDown());
    EXPECT_FALSE(Script::isShiftDown());
    // Held, pressed and released are separate flags: a button that is down does not count as
    // pressed.
    Input::mouseDown = true;
    Input::mouseReleased = true;
    EXPECT_TRUE(Script::isMouseDown());
    EXPECT_FALSE(Script::isMousePressed());
    EXPECT_TRUE(Script::isMouseReleased());
}

TEST_F(ScriptValuesTest, GravityLivesInTheWorldOrInTheEngine) {
    engine->gravityX = 1;
    engine->gravityY = 2;
    // Without a world the engine's pair is copied into the shared dummyVec and a reference to it
    // is returned. The next call overwrites it, so a caller who keeps the reference sees the new
    // numbers.
    const Vec2& first = Script::getGravity();
    EXPECT_EQ(&first, &Script::dummyVec);
    EXPECT_DOUBLE_EQ(first.y, 2);
    Script::setGravity(3, 4);
    const Vec2& second = Script::getGravity();
    EXPECT_EQ(&second, &first);
    EXPECT_DOUBLE_EQ(second.x, 3);
    EXPECT_DOUBLE_EQ(engine->gravityY, 4);

    engine->world = std::make_unique<PhysicsWorld>(Vec2{0, 9.5});
    // Once a world exists, setGravity changes only the world, and getGravity reads from there; the
    // engine's pair keeps the 3 and 4 set before.
    Script::setGravity(-1, 20);
    EXPECT_DOUBLE_EQ(engine->gravityX, 3);  // the stored pair stays
    EXPECT_DOUBLE_EQ(engine->world->getGravity().y, 20);
    EXPECT_DOUBLE_EQ(Script::getGravity().x, -1);

    PhysicsWorld::continuousPhysics = false;
    Script::enableContinuousCollisions();
    EXPECT_TRUE(PhysicsWorld::continuousPhysics);
    // Ten pixels make one physics unit.
    EXPECT_DOUBLE_EQ(Script::toPhysicalUnits(25), 2.5);
    EXPECT_DOUBLE_EQ(Script::toPixelUnits(2.5), 25);
    Script::enableDebugDrawing();
    EXPECT_TRUE(Engine::DEBUG_DRAW);
    Script::disableDebugDrawing();
    EXPECT_FALSE(Engine::DEBUG_DRAW);
}

TEST_F(ScriptValuesTest, WebAddressesGoToTheBrowserAndRequestsCannotBeMade) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening a browser.
    platform::setURLOpener([&](const std::string& address) { opened.push_back(address); });
    Script::openURLInBrowser("https://example.org/page?a=1");
    // Text and address are joined by a space and percent-encoded together, so ":" and "/" inside
    // the address become %3A and %2F. The later "no address" has no scheme and never reaches the
    // opener.
    Script::simpleTweet("I won", "http://game.example/x");
    Script::openURLInBrowser("no address");
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://example.org/page?a=1",
                          "https://twitter.com/home?status=I%20won%20http%3A%2F%2Fgame.example%2Fx"}));
    EXPECT_TRUE(log.contains("not an address with a scheme"));

    // Neither request can be made: the handler must stay uncalled, and each call leaves one log
    // line.
    bool handled = false;
    log.clear();
    Script::visitURL("https://example.org", [&](const std::string&) { handled = true; });
    Script::postToURL("https://example.org", "a=1&b=2");
    EXPECT_FALSE(handled);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Cannot open URL.", "Cannot open URL."}));
    log.clear();
    Script::defaultURLHandler("ok");
    EXPECT_TRUE(log.contains("Visited URL: ok"));
    EXPECT_EQ(Script::gameURL(), "");
}

TEST_F(ScriptValuesTest, ServiceStubsAnswerTheirFixedValues) {
    EXPECT_EQ(Script::kongregateGetUsername(), "Guest");
    EXPECT_TRUE(Script::kongregateIsGuest());
    EXPECT_EQ(Script::kongregateGetUserID(), 0);
    EXPECT_EQ(Script::gameCenterGetPlayerName(), "None");
    EXPECT_EQ(Script::gameCenterGetPlayerID(), "None");
    EXPECT_FALSE(Script::gameCenterIsAuthenticated());
    EXPECT_FALSE(Script::getGPGConnectionInfo(1));
    std::vector<std::string> quests = Script::getCompletedGPGQuests();
    EXPECT_TRUE(quests.empty());
    quests.push_back("changed");
    EXPECT_TRUE(Script::getCompletedGPGQuests().empty());  // a new array each call
    // These calls do nothing visible, and they must not log either.
    Script::showAlert("t", "m");
    Script::vibrate();
    Script::abortTween();
    EXPECT_TRUE(log.texts().empty());
}

}  // namespace
