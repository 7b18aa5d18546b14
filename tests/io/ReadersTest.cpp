/*
 * Checks the readers that turn one XML element into a typed resource: tilesets, sprites,
 * backgrounds, actor types and behaviours, with the duration lists some of them use. element()
 * parses a snippet and readAs() runs a reader on it and checks the class of the result, while the
 * behaviour tests call the static functions of ActorTypeReader and BehaviorReader directly.
 * Snippets are parsed under the name test.xml and begin with their first tag, so the lines
 * expected in the log are counted from that tag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "io/ActorTypeReader.h"
#include "io/BackgroundReader.h"
#include "io/BehaviorReader.h"
#include "io/DurationList.h"
#include "io/FontReader.h"
#include "io/NumberParse.h"
#include "io/SoundReader.h"
#include "io/SpriteReader.h"
#include "io/TilesetReader.h"
#include "models/Background.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/Log.h"
#include "platform/Serializer.h"

using namespace zentrel;

namespace {

// Parses one element; the document lives as long as the view.
XmlView element(const std::string& text) {
    auto doc = XmlDocument::parse(text, "test.xml");
    EXPECT_NE(doc, nullptr) << text;
    // A failed parse is recorded as a test failure, and the caller gets an empty view instead of a
    // null document being dereferenced.
    return doc ? doc->root() : XmlView();
}

// Reads the text as the given resource type and hands the result over as a T. A result of another
// class, or none, fails the test and gives a null pointer.
template <class T>
std::unique_ptr<T> readAs(AbstractReader& reader, const std::string& type, const std::string& text,
                          int id = 1) {
    std::unique_ptr<Resource> r = reader.read(id, 0, type, "R", element(text));
    T* t = dynamic_cast<T*>(r.get());
    EXPECT_NE(t, nullptr) << text;
    // Ownership leaves r only when the cast succeeded. Without the release both pointers would
    // delete the resource; after a failed cast r still owns it and deletes it.
    if (t) r.release();
    return std::unique_ptr<T>(t);
}

// Start of an actor element with the attributes that are the same in each case. It ends inside the
// tag, after a space, so the user adds the remaining attributes and closes the element.
const std::string kActor =
    R"(<actor fixedrot="false" ldamp="0" adamp="0" fric="0" rest="0" mass="1" inertia="1" continuous="false" sprite="1" gid="3" physicsMode="0" ascale="false" pausable="false" )";

}  // namespace

// Kinds are compared exactly, case included. BackgroundReader does not accept "color-bg" here,
// although its read() handles that type when called directly, as the colour cases further down do.
TEST(Readers, AcceptExactlyTheirKinds) {
    TilesetReader tiles;
    SpriteReader sprites;
    SoundReader sounds;
    FontReader fonts;
    BackgroundReader backgrounds;
    ActorTypeReader actors;
    EXPECT_TRUE(tiles.accepts("tileset"));
    EXPECT_TRUE(sprites.accepts("sprite"));
    EXPECT_TRUE(sounds.accepts("sound"));
    EXPECT_TRUE(sounds.accepts("music"));
    EXPECT_TRUE(fonts.accepts("font"));
    EXPECT_TRUE(backgrounds.accepts("background"));
    EXPECT_TRUE(actors.accepts("actor"));
    EXPECT_FALSE(sounds.accepts("Sound"));
    EXPECT_FALSE(backgrounds.accepts("color-bg"));
    EXPECT_FALSE(actors.accepts("actortype"));
}

// With true as second argument, values are floored to a multiple of ten, downwards and not towards
// zero: 105 becomes 100 and -5 becomes -10. An empty text gives a single 0, and so does a piece
// without a number.
TEST(Readers, DurationLists) {
    EXPECT_EQ(readDurations("105,99,0", true), (std::vector<int>{100, 90, 0}));
    EXPECT_EQ(readDurations("105,99", false), (std::vector<int>{105, 99}));
    EXPECT_EQ(readDurations("", true), std::vector<int>{0});
    EXPECT_EQ(readDurations("25,-5,x", true), (std::vector<int>{20, -10, 0}));
    // Texts beyond the integer range are clamped, and flooring stays inside the range.
    EXPECT_EQ(readDurations("-99999999999,99999999999", true), (std::vector<int>{-2147483640, 2147483640}));
    // Without flooring the clamped minimum comes through as it is. It is written as a subtraction
    // because 2147483648 does not fit an int before the minus sign is applied.
    EXPECT_EQ(readDurations("-99999999999", false), std::vector<int>{-2147483647 - 1});
}

// The list is indexed by tile id, not by position in the document. The highest accepted id, 5,
// gives six entries; id -1 adds none, and 900000 is refused with a report before it can stretch
// the list.
TEST(Readers, TilesetTileListByIdWithGaps) {
    platform::LogCapture log;
    TilesetReader reader;
    auto ts = readAs<Tileset>(reader, "tileset", R"(<tileset across="2" down="2" tw="8" th="8">
        <t id="0" collision="-1" data="" frames="0" durations="0"/>
        <t id="2" collision="-1" data="" frames="1" durations="0"/>
        <t id="5" collision="3" data="a" frames="2" durations="0"/>
        <t id="-1" collision="-1" data="" frames="3" durations="0"/>
        <t id="2" collision="-1" data="later" frames="4" durations="0"/>
        <t id="900000" collision="-1" data="" frames="5" durations="0"/>
      </tileset>)");
    ASSERT_EQ(ts->tiles.size(), 6u);
    // Ids that no element uses leave null entries, so code that walks tiles has to check each one.
    EXPECT_EQ(ts->tiles[1], nullptr);
    EXPECT_EQ(ts->tiles[3], nullptr);
    EXPECT_EQ(ts->tiles[4], nullptr);
    // The second tile with id 2 replaces the first.
    EXPECT_EQ(ts->tiles[2]->metadata, "later");
    EXPECT_EQ(ts->tiles[5]->collisionID, 3);
    EXPECT_TRUE(log.contains("tile id 900000 is too large"));
}

TEST(Readers, SpriteDefaultAnimationAndRepeatedIds) {
    SpriteReader reader;
    // Shared by both animations and appended straight after the id attribute, hence the leading
    // space.
    const std::string anim =
        R"( name="a" width="16" height="8" originx="1.5" originy="2" numframes="2" across="2" down="1" loop="true" sync="false" durations="33,47")";
    auto s = readAs<Sprite>(
        reader, "sprite",
        "<sprite width=\"16\" height=\"8\"><a id=\"3\"" + anim + "/><a id=\"3\"" + anim + "/></sprite>");
    // The XML names no default, so this is 0, although the only animation has id 3: the default
    // need not be a key of animations.
    EXPECT_EQ(s->defaultAnimation, 0);
    ASSERT_EQ(s->animations.size(), 1u);
    const Animation& a = **s->animations.find(3);
    // Sprite durations are floored to tens: 33 becomes 30 and 47 becomes 40.
    EXPECT_EQ(a.durations, (std::vector<int>{30, 40}));
    EXPECT_DOUBLE_EQ(a.originX, 1.5);
    EXPECT_EQ(a.imgData, nullptr);  // no loader: no atlas, nothing loaded
    // The animation that the sprite keeps is also the newest entry in the list that the Animation
    // class holds for all sprites.
    EXPECT_EQ(Animation::allAnimations().back(), &a);
}

// The velocity picks the class: with dx and dy both 0 the result is a plain ImageBackground,
// otherwise a ScrollingBackground.
TEST(Readers, BackgroundKindsAndColours) {
    BackgroundReader reader;
    auto still = readAs<ImageBackground>(
        reader, "background", R"(<b dx="0" dy="0" xpf="1" ypf="1" numframes="0" repeats="false"/>)");
    EXPECT_EQ(dynamic_cast<ScrollingBackground*>(still.get()), nullptr);
    auto moving = readAs<ScrollingBackground>(
        reader, "background",
        R"(<b dx="0" dy="0.5" xpf="1" ypf="1" numframes="2" durations="105,99" repeats="true"/>)");
    // Background durations are not floored, unlike those of sprites: 105 and 99 stay as written.
    EXPECT_EQ(moving->durations, (std::vector<int>{105, 99}));
    EXPECT_DOUBLE_EQ(moving->yVelocity, 0.5);
    // dx="x" reads as NaN, which is unequal to 0, so this counts as moving. The result is dropped
    // because readAs already checks the class.
    readAs<ScrollingBackground>(reader, "background",
                                R"(<b dx="x" dy="0" xpf="1" ypf="1" numframes="0" repeats="false"/>)");

    struct Case {
        const char* type;
        const char* text;
        // bottom matters only for gradients; the plain colours carry a 0 there that is not
        // compared.
        int top, bottom;
    };
    // Colours are packed as alpha, red, green, blue with full alpha, so 255, 128, 0 gives
    // 0xFFFF8000. The parts are not clipped to 0 to 255: a red of 256 lands in alpha bits that are
    // already set and leaves black, and a blue of -1 sets every bit, which gives white. A red of
    // -1 in a plain colour gives TRANSPARENT, although green and blue have values.
    const Case colours[] = {
        {"color-bg", R"(<c red="-1" green="7" blue="9"/>)", ColorBackground::TRANSPARENT, 0},
        {"color-bg", R"(<c red="255" green="128" blue="0"/>)", int(0xFFFF8000u), 0},
        {"color-bg", R"(<c red="256" green="0" blue="0"/>)", int(0xFF000000u), 0},  // spills into alpha
        {"grad-bg", R"(<g r1="0" g1="0" b1="-1" r2="1" g2="2" b2="3"/>)", int(0xFFFFFFFFu), int(0xFF010203u)},
    };
    for (const Case& c : colours) {
        std::unique_ptr<Resource> r = reader.read(0, 0, c.type, "", element(c.text));
        if (auto* col = dynamic_cast<ColorBackground*>(r.get())) {
            EXPECT_EQ(col->bgColor, c.top) << c.text;
        } else {
            auto* g = dynamic_cast<GradientBackground*>(r.get());
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->topColor, c.top);
            EXPECT_EQ(g->bottomColor, c.bottom);
        }
    }
}

// Body type texts 0, 1 and 2 map to Static, Kinematic and Dynamic, and a text without a number
// gives Dynamic. Static and kinematic bodies ignore gravity even with ignoreg="false"; for a
// dynamic body the attribute decides.
TEST(Readers, ActorBodyTypeGravityAndEventScript) {
    ActorTypeReader reader;
    struct Case {
        const char* bodytype;
        const char* ignoreg;
        const char* event;
        BodyType type;
        bool ignoreGravity;
        std::vector<std::string> keys;
    };
    // An event script becomes an entry in behaviorValues. The texts "" and "-1" mean that there is
    // none, so keys stays empty for them.
    const Case cases[] = {
        {"0", "false", "", BodyType::Static, true, {}},
        {"1", "false", "7", BodyType::Kinematic, true, {"7"}},
        {"2", "false", "-1", BodyType::Dynamic, false, {}},
        {"abc", "true", "x", BodyType::Dynamic, true, {"x"}},
    };
    for (const Case& c : cases) {
        std::string text = kActor + "bodytype=\"" + c.bodytype + "\" ignoreg=\"" + c.ignoreg +
                           "\" eventsnippetid=\"" + c.event + "\"><snippets/></actor>";
        auto a = readAs<ActorType>(reader, "actor", text);
        EXPECT_EQ(a->bodyDef.type, c.type) << c.bodytype;
        EXPECT_EQ(a->ignoreGravity, c.ignoreGravity) << c.bodytype;
        EXPECT_EQ(a->behaviorValues.keys(), c.keys) << c.event;
        if (!c.keys.empty()) {
            // The key is the attribute text as written, while behaviorID is the number read from
            // it: "x" is stored under "x" with id 0.
            EXPECT_EQ(a->behaviorValues.find(c.keys[0])->behaviorID, parseInt(c.event));
            EXPECT_TRUE(a->behaviorValues.find(c.keys[0])->values.empty());
        }
        EXPECT_TRUE(a->bodyDef.awake);
        EXPECT_TRUE(a->bodyDef.active);
    }
}

// Only snippets whose enabled is exactly "true" are kept, so the first two fall away. The rest are
// keyed by their id text, and a repeated id replaces the earlier entry: "5" ends with the value k.
TEST(Readers, BehaviourValuesAreTextsListsAndMaps) {
    platform::LogCapture log;
    OrderedTable<std::string, BehaviorInstance> t = ActorTypeReader::readBehaviors(element(R"(<snippets>
        <s enabled="false"/>
        <s enabled="True" id="4"/>
        <s enabled="true" id="x">
          <v id="a" val="plain" list="1"/>
          <v id="b" val="kept" list="3"><text order="0" value="z"/></v>
          <v id="c" val="" list="1">
            <text order="2" value="first"/><text order="0" value="second"/><Number order="1" value="abc"/>
          </v>
          <v id="a" val="again"/>
        </s>
        <s enabled="true" id="5"/>
        <s enabled="true" id="5"><v id="k" val="later"/></s>
      </snippets>)"));
    EXPECT_EQ(t.keys(), (std::vector<std::string>{"x", "5"}));
    const BehaviorInstance& x = *t.find("x");
    EXPECT_EQ(x.behaviorID, 0);  // an id without a number
    EXPECT_EQ(x.values.get("a"), platform::Value("again"));
    // A val that is not empty wins over child elements, so b stays a text. c has an empty val and
    // is therefore read from its children.
    EXPECT_EQ(x.values.get("b"), platform::Value("kept"));
    // Items are inserted at their order as they arrive: 2 appends, 0 goes before it, 1 between.
    const auto& c = *x.values.get("c").listRef();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], platform::Value("second"));
    EXPECT_TRUE(std::isnan(c[1].asFloat()));
    EXPECT_EQ(c[2], platform::Value("first"));
    EXPECT_EQ(t.find("5")->values.get("k"), platform::Value("later"));
    // Wrong-typed texts read by the rules, and each is reported where it stands.
    EXPECT_TRUE(
        log.contains("test.xml line 3: s attribute enabled is not a boolean: \"True\", read as false"));
    EXPECT_TRUE(log.contains("test.xml line 4: s attribute id is not a number: \"x\", read as 0"));
    EXPECT_TRUE(
        log.contains("test.xml line 8: Number attribute value is not a number: \"abc\", read as NaN"));

    // A missing "list" on a value with children, or a missing "order", stops the read.
    try {
        // Caught by hand and not with EXPECT_THROW, because the message has to name both the
        // element and the attribute.
        ActorTypeReader::readBehavior(element(R"(<s id="1"><v id="a" val=""><text value="q"/></v></s>)"));
        ADD_FAILURE();
    } catch (const XmlError& e) {
        EXPECT_STREQ(e.what(), "v is missing attribute list");
    }
    EXPECT_THROW(ActorTypeReader::readMap(element(R"(<v><text value="q"/></v>)")), XmlError);
}

// Items of a typed list are inserted at their order as each arrives, not written to a slot: a
// negative order counts from the end, an order beyond the length appends, and an item goes
// before the one already at its index. Nested lists keep their items by slot.
TEST(Readers, TypedListItemsAreInsertedAtTheirOrder) {
    struct Case {
        const char* what;
        std::string children;
        std::vector<platform::Value> items;
    };
    // Builds one text item. The order is passed as text so that a case can also use one that is
    // not a number, such as "first".
    const auto text = [](const char* order, const char* value) {
        return std::string("<text order=\"") + order + "\" value=\"" + value + "\"/>";
    };
    const auto nested = [](std::vector<platform::Value> texts) {
        return platform::Value::list(std::move(texts));
    };
    // A negative order is added to the current length: with a and b present, -1 gives index 1, so
    // c goes before b, and -5 gives -3, which is raised to 0. In the case of mixed kinds, 2.5
    // comes first, true goes before it, and the -1 item lands at index 1, giving true, false, 2.5.
    // In the nested list, orders 3 and 0 fill their slots, 1 and 2 stay null and -1 is dropped.
    const std::vector<Case> cases = {
        {"orders 2, 0, 1", text("2", "a") + text("0", "b") + text("1", "c"), {"b", "c", "a"}},
        {"orders 0, 1, 2", text("0", "a") + text("1", "b") + text("2", "c"), {"a", "b", "c"}},
        {"order -1 goes before the last item",
         text("0", "a") + text("1", "b") + text("-1", "c"),
         {"a", "c", "b"}},
        {"order -1 of an empty list", text("-1", "a"), {"a"}},
        {"a negative order past the front goes first",
         text("0", "a") + text("1", "b") + text("-5", "c"),
         {"c", "a", "b"}},
        {"orders beyond the length append",
         text("0", "a") + text("7", "b") + text("3", "c"),
         {"a", "b", "c"}},
        {"a huge order appends", text("0", "a") + text("2000000000", "b"), {"a", "b"}},
        {"a repeated order goes before the earlier item", text("0", "a") + text("0", "b"), {"b", "a"}},
        {"a skipped kind takes no place",
         text("0", "a") + R"(<widget order="0" value="x"/>)" + text("1", "b"),
         {"a", "b"}},
        {"an order without a number is 0", text("0", "a") + text("first", "b"), {"b", "a"}},
        {"kinds by name in any case",
         R"(<Number order="0" value="2.5"/><BOOL order="0" value="true"/><boolean order="-1" value="no"/>)",
         {true, false, 2.5}},
        {"nested lists keep their items by slot",
         R"(<list order="0"><i order="3" value="d"/><i order="0" value="a"/><i order="-1" value="z"/></list>)",
         {nested({"a", {}, {}, "d"})}},
    };
    for (const Case& c : cases) {
        // Puts the name of the case into each failure message, since all cases share the same
        // checks.
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        const platform::Value list = ActorTypeReader::readList(element("<v>" + c.children + "</v>"));
        ASSERT_TRUE(list.listRef());
        // Compared as save text: deep, and Int, Float, text and null stay apart.
        EXPECT_EQ(platform::Serializer::run(list), platform::Serializer::run(platform::Value::list(c.items)));
    }
}

// Covers a hexadecimal id (0x1A is 26), a missing classname, which gives an empty text, and a
// missing attachedevent, which gives false.
TEST(Readers, BehaviourDefinitionEdgeCases) {
    platform::LogCapture log;
    auto b = BehaviorReader::readBehavior(element(R"(<b id="0x1A" name="N" type="scene">
        <Events id="1" name="e" fullname="E" hidden="false"/>
        <number id="2" name="first" fullname="F" hidden="false" defaultValue="1"/>
        <number id="2" name="second" fullname="S" hidden="no" defaultValue="2"/>
      </b>)"));
    EXPECT_EQ(b->ID, 26);
    EXPECT_EQ(b->classname, "");
    EXPECT_FALSE(b->isEvent);
    EXPECT_EQ(b->attributes.keys(), (std::vector<std::string>{"1", "2"}));
    // The tag name becomes the type with its case kept, so Events stays "Events".
    EXPECT_EQ(b->attributes.find("1")->type, "Events");
    // Attributes are keyed by their id text, and the second one with id 2 replaces the first
    // without adding a key.
    EXPECT_EQ(b->attributes.find("2")->fieldName, "second");
    EXPECT_FALSE(b->attributes.find("2")->hidden);
    EXPECT_TRUE(
        log.contains("test.xml line 4: number attribute hidden is not a boolean: \"no\", read as false"));
    // Only "true" makes an event script; any other flag text is reported and reads as false.
    auto event =
        BehaviorReader::readBehavior(element(R"(<b id="3" name="E" attachedevent="yes" type="actor"/>)"));
    EXPECT_FALSE(event->isEvent);
    EXPECT_TRUE(log.contains("test.xml line 1: b attribute attachedevent is not a boolean: \"yes\""));
    // The true passed here overrides hidden="false" in the XML. The missing defaultValue of a text
    // attribute reads as an empty text.
    Attribute forced = BehaviorReader::readAttribute(
        element(R"(<text id="3" name="t" fullname="T" hidden="false"/>)"), true);
    EXPECT_TRUE(forced.hidden);
    EXPECT_EQ(forced.value.asString(), "");
}

// Zero frames across or down gives an infinite or NaN frame size; it reaches the shapes
// unchanged and must not upset anything.
TEST(Readers, ZeroFrameGridReachesTheShapesUnchanged) {
    SpriteReader reader;
    auto s = readAs<Sprite>(
        reader, "sprite",
        R"(<sprite width="16" height="16"><a id="0" name="a" width="16" height="0" originx="0" originy="0" numframes="1" across="0" down="0" loop="false" sync="false" durations="0">
        <circle id="0" gid="3" sensor="false" data="8,0,0" density="0" fric="0" rest="0"/>
        <poly id="1" gid="3" sensor="false" data="4,0,0,16,0,16,16,0,16" density="0" fric="0" rest="0"/>
      </a></sprite>)");
    // The frame width is 16 / 0, which is infinity, and the height 0 / 0, which is NaN. The centre
    // of the circle is worked out from both, so they show up in its x and y.
    const Animation& a = **s->animations.find(0);
    const CircleDef& c = std::get<CircleDef>(a.physicsShapes.find(0)->shape);
    EXPECT_TRUE(std::isinf(c.p.x));
    EXPECT_TRUE(std::isnan(c.p.y));  // 0 / 0
    // The polygon data opens with the number of points, 4, followed by their x and y values; all
    // four must still be there in spite of the frame size.
    EXPECT_EQ(std::get<PolygonDef>(a.physicsShapes.find(1)->shape).vertices.size(), 4u);
}
