// The scripting interface's values, input, physics, fonts and web functions.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/physics/B2DebugDraw.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "graphics/fonts/TextCodes.h"
#include "input/Input.h"
#include "io/Data.h"
#include "models/Font.h"
#include "platform/Browser.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace zentrel {

namespace {

// Truncated toward zero and kept inside the Int range.
double wholeNumber(double v) {
    // For example, -3.7 becomes -3 and 3e9 becomes 2147483647. A NaN would come out as the upper
    // limit, because fmin prefers the number, so callers must rule it out first.
    return std::trunc(std::fmax(-2147483648.0, std::fmin(2147483647.0, v)));
}

// One code point from the run of high bytes at `at` (advanced past it): every further byte a
// lead byte's top bits ask for gives six bits, a byte past the run counts as 0.
uint64_t decodeCodePoint(const std::string& run, size_t& at) {
    // Bytes C3 A9 show the steps: the loop runs once, taking 0x29 from A9, turning b into 0x86 and
    // halving mask to 31. Then 0x86 >> 1 is 0x43, masked to 3, and 3 << 6 joined with 0x29 gives
    // 0xE9. A byte without both top bits set skips the loop and gives its low six bits.
    uint64_t b = static_cast<unsigned char>(run[at++]);
    uint64_t bits = 0, mask = 63;
    int lead = 0, extra = 0;
    while ((b & 0xC0) == 0xC0) {
        const uint64_t c = at < run.size() ? static_cast<unsigned char>(run[at++]) : 0;
        bits = (bits << 6) | (c & 63);
        // Drops the top bit and moves the next marker bit into its place, so the loop runs once
        // for each further byte. Zeros come in from the right, which makes it end for any byte.
        b = (b & 0x7F) * 2;
        mask /= 2;
        lead += 1;
        extra += 6;
    }
    return (((b >> lead) & mask) << extra) | bits;
}

}  // namespace

// ---- values ---------------------------------------------------------------------------------

bool Script::asBoolean(const platform::Value& value) {
    if (value.isBool()) return value.asBool();
    // Only the exact text "true" counts, so the number 1 and "TRUE" are both false.
    return !value.isNull() && value.toString() == "true";
}

double Script::asNumber(const platform::Value& value) {
    switch (value.kind()) {
        case platform::Value::Kind::Null:
            return 0;
        case platform::Value::Kind::Int:
        case platform::Value::Kind::Float:
            return value.asFloat();
        case platform::Value::Kind::Bool:
            return value.asBool() ? 1 : 0;
        case platform::Value::Kind::String: {
            const char* text = value.asString().c_str();
            char* end = nullptr;
            const double v = std::strtod(text, &end);
            // strtod stops at the first character it cannot use, so "12px" gives 12. Text with no
            // number at its start, the empty string included, gives NaN, whereas a null value
            // gives 0.
            return end == text ? std::nan("") : v;
        }
        default:
            platform::trace(value.toString() + " is not a number!");
            return 0;
    }
}

bool Script::isPrimitive(const platform::Value& value) {
    return value.isBool() || value.isNumber();
}

bool Script::sameAs(const platform::Value& one, const platform::Value& two) {
    // Null equals only null; this is settled before the general comparison is asked.
    if (one.isNull() || two.isNull()) return one.isNull() && two.isNull();
    return one == two;
}

bool Script::sameAsAny(const platform::Value& value, const platform::Value& one, const platform::Value& two) {
    return sameAs(value, one) || sameAs(value, two);
}

bool Script::strCompare(const std::string& one, const std::string& two, int mode) {
    // Any mode from 0 up means "after", and equal strings are false in both directions.
    return mode < 0 ? strCompareBefore(one, two) : strCompareAfter(one, two);
}

// std::char_traits<char> orders bytes as unsigned characters.
bool Script::strCompareBefore(const std::string& one, const std::string& two) {
    return one < two;
}

bool Script::strCompareAfter(const std::string& one, const std::string& two) {
    return one > two;
}

std::string Script::charFromCharCode(const platform::Value& code) {
    if (!code.isNumber()) return "";
    const double c = code.asFloat();
    // Control codes, 32 excluded and 127 to 159 included, have no visible character and give an
    // empty string without a log line. NaN and infinity are stopped here too, which the cast below
    // depends on.
    if (!std::isfinite(c) || c < 32 || (c >= 127 && c < 160)) return "";
    if (c > 0x10FFFF) {
        platform::trace("charFromCharCode: " + code.toString() + " is not a character code.");
        return "";
    }
    return textcodes::encode(static_cast<int32_t>(c));
}

double Script::randomFloat() {
    return platform::Random::next();
}

int Script::randomInt(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        platform::trace("randomInt: the bounds must be finite numbers.");
        return 0;
    }
    // The bounds may come in either order.
    if (high < low) std::swap(low, high);
    const double l = wholeNumber(low), h = wholeNumber(high);
    // Both ends can be drawn, hence the + 1: for 1 to 6 a random value of 0.5 gives 1 + floor(6 *
    // 0.5) = 4. The sum is done in doubles because the width of the full Int range would overflow
    // an int.
    return static_cast<int>(l + std::floor((h - l + 1) * randomFloat()));
}

std::string Script::toBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Every started group of three bytes takes four characters, so 5 bytes need 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t acc = 0;
    int bits = 0;
    for (uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        // Fewer than six bits are left after each byte. Older bits pushed out of the top of acc
        // have been written already, so losing them does no harm.
        while (bits >= 6) {
            bits -= 6;
            out += BASE_64_ENCODINGS[(acc >> bits) & 63];
        }
    }
    // The last bits are moved to the top of their group of six: the single byte FF gives 63 and
    // then, from its two remaining bits, 48.
    if (bits > 0) out += BASE_64_ENCODINGS[(acc << (6 - bits)) & 63];
    const size_t n = out.size() % 4;
    // Two characters in the last group mean one byte was left over, three mean two bytes.
    if (n == 2) out += BASE_64_PADDING + BASE_64_PADDING;
    if (n == 3) out += BASE_64_PADDING;
    return out;
}

std::vector<uint8_t> Script::fromBase64(const std::string& text) {
    std::string_view body(text);
    // The padding is taken off first, as it carries no bits and is not meant for the table lookup
    // below.
    if (body.size() >= 2 && body[body.size() - 2] == '=')
        body.remove_suffix(2);
    else if (!body.empty() && body.back() == '=')
        body.remove_suffix(1);
    std::vector<uint8_t> out;
    out.reserve(body.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : body) {
        const size_t v = BASE_64_ENCODINGS.find(c);
        if (v == std::string::npos) {
            platform::trace("fromBase64: invalid character in \"" + text.substr(0, 40) + "\"; no bytes.");
            // One bad character discards the bytes decoded so far as well, so a caller gets no
            // partial result.
            return {};
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // Bits short of a full byte at the end are dropped: two characters hold 12 bits, giving
        // one byte and four bits of filler.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    return out;
}

std::string Script::convertToPseudoUnicode(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 128) {
            out += text[i++];
            continue;
        }
        // High bytes are gathered up to the next ASCII byte, so a sequence that is cut short
        // cannot swallow the plain character after it.
        size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 128) ++end;
        const std::string run = text.substr(i, end - i);
        // The loop has no step of its own, because decodeCodePoint moves at forward by at least
        // one byte.
        for (size_t at = 0; at < run.size();) {
            char hex[24];
            // Four digits are the minimum and larger codes take more, so 0xE9 is written as
            // ~x00E9.
            std::snprintf(hex, sizeof hex, "%04llX",
                          static_cast<unsigned long long>(decodeCodePoint(run, at)));
            out += "~x";
            out += hex;
        }
        i = end;
    }
    return out;
}

// ---- input ----------------------------------------------------------------------------------

bool Script::isKeyDown(const std::string& control) {
    return Input::check(control);
}

bool Script::isKeyPressed(const std::string& control) {
    return Input::pressed(control);
}

bool Script::isKeyReleased(const std::string& control) {
    return Input::released(control);
}

bool Script::isCtrlDown() {
    return Input::check(Engine::INTERNAL_CTRL);
}

bool Script::isShiftDown() {
    return Input::check(Engine::INTERNAL_SHIFT);
}

void Script::simulateKeyPress(const std::string& control) {
    Input::simulateKeyPress(control);
}

void Script::simulateKeyRelease(const std::string& control) {
    Input::simulateKeyRelease(control);
}

bool Script::isMouseDown() {
    return Input::mouseDown;
}

bool Script::isMousePressed() {
    return Input::mousePressed;
}

bool Script::isMouseReleased() {
    return Input::mouseReleased;
}

bool Script::takeMouseRelease() {
    // The first caller after a release gets true and later callers get false until the flag is
    // reset, so one release is acted on once. isMouseReleased does not take part and goes on
    // reporting it.
    if (!Input::mouseReleased || Input::mouseReleaseTaken) return false;
    Input::mouseReleaseTaken = true;
    return true;
}

void Script::holdMouseButtons(bool held) {
    Input::holdButtons(held);
}

double Script::getMouseX() {
    // The mouse position is at the asset scale: 200 at a scale of 2 gives 100.
    return Input::mouseX / Engine::SCALE;
}

double Script::getMouseY() {
    return Input::mouseY / Engine::SCALE;
}

// cameraX is the scroll negated and at the asset scale, like mouseX: taken off before scaling.
double Script::getMouseWorldX() {
    // With mouseX at 100, cameraX at -300 and a scale of 2 this gives 200.
    return (Input::mouseX - Engine::cameraX) / Engine::SCALE;
}

double Script::getMouseWorldY() {
    return (Input::mouseY - Engine::cameraY) / Engine::SCALE;
}

void Script::showCursor() {
    platform::showCursor(true);
}

void Script::hideCursor() {
    platform::showCursor(false);
}

// ---- physics and fonts ----------------------------------------------------------------------

void Script::setGravity(double x, double y) {
    // Before there is a world, the values are kept in the engine's own fields, which getGravity
    // reads in the same case.
    if (engine && engine->world) {
        engine->world->setGravity(Vec2{x, y});
    } else if (engine) {
        engine->gravityX = x;
        engine->gravityY = y;
    }
}

// The reference leads to shared storage that a later call overwrites, so copy the values to keep
// them. Without an engine both are 0.
const Vec2& Script::getGravity() {
    static Vec2 worldGravity;
    if (engine && engine->world) {
        worldGravity = engine->world->getGravity();
        return worldGravity;
    }
    dummyVec.x = engine ? engine->gravityX : 0;
    dummyVec.y = engine ? engine->gravityY : 0;
    return dummyVec;
}

void Script::enableContinuousCollisions() {
    // A static setting, so it needs neither an engine nor a world.
    PhysicsWorld::continuousPhysics = true;
}

double Script::toPhysicalUnits(double value) {
    return Engine::toPhysicalUnits(value);
}

double Script::toPixelUnits(double value) {
    return Engine::toPixelUnits(value);
}

namespace {
void setDebugDrawing(bool on) {
    // Set before the early return, so the choice is kept even when there is nothing to draw with
    // yet. The sprite is cleared in both directions, so shapes already drawn do not linger after
    // switching off.
    Engine::DEBUG_DRAW = on;
    if (Engine::NO_PHYSICS || !Engine::debugDrawer) return;
    if (platform::Sprite* sprite = Engine::debugDrawer->getSprite()) sprite->graphics.clear();
}
}  // namespace

void Script::enableDebugDrawing() {
    setDebugDrawing(true);
}

void Script::disableDebugDrawing() {
    setDebugDrawing(false);
}

Font* Script::getFont(int resourceID) {
    Data* data = Data::instance();
    Resource* resource = data ? data->findResource(resourceID) : nullptr;
    // A missing resource gives null without a log line; only one of the wrong kind is logged.
    if (!resource) return nullptr;
    auto* font = dynamic_cast<Font*>(resource);
    if (!font) platform::trace("getFont: resource " + std::to_string(resourceID) + " is not a font.");
    return font;
}

// ---- web ------------------------------------------------------------------------------------

void Script::openURLInBrowser(const std::string& address) {
    platform::openURL(address);
}

// This build has no HTTP client, so no request can be set up.
void Script::visitURL(const std::string&, URLHandler) {
    platform::trace("Cannot open URL.");
}

// The handler is not called, so a script that waits for a reply gets none.
void Script::postToURL(const std::string&, const std::string&, URLHandler) {
    platform::trace("Cannot open URL.");
}

void Script::defaultURLHandler(const std::string& response) {
    platform::trace("Visited URL: " + response);
}

void Script::simpleTweet(const std::string& message, const std::string& gameAddress) {
    // The message and address are encoded as one piece, so a & or # in either cannot end the
    // status text early.
    platform::openURL("https://twitter.com/home?status=" + platform::urlEncode(message + " " + gameAddress));
}

}  // namespace zentrel
