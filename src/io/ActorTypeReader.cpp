/*
 * Turns an actor element into an ActorType: physics attributes go into a BodyDef, and the attached
 * behaviours into a table keyed by id text. Behaviour values start as plain text, and those marked
 * as lists or maps are replaced by typed containers whose items share one conversion helper.
 * Typing goes one level deep, because containers nested inside an item hold only texts. The
 * behaviour functions use no reader state and can be called without a reader object.
 */
#include "io/ActorTypeReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "io/NumberParse.h"
#include "io/SlotList.h"
#include "models/Sprite.h"

namespace zentrel {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// One typed item of a list or table; nothing for a kind that is not known.
std::optional<platform::Value> readItem(const XmlView& c) {
    // Kinds match in any letter case, so "Number" and "number" are the same.
    const std::string kind = lower(c.name());
    if (kind == "number") return platform::Value(c.floatAttr("value"));
    if (kind == "text") return platform::Value(c.attr("value"));
    if (kind == "bool" || kind == "boolean") return platform::Value(c.boolAttr("value"));
    if (kind == "list") {
        // Nested items stay texts.
        platform::ValueList items;
        for (const XmlView& n : c.children()) {
            int order = n.intAttr("order");
            writeSlot(items, order, platform::Value(n.attr("value")), n);
        }
        return platform::Value::list(std::move(items));
    }
    if (kind == "map") {
        platform::ValueMap map;
        for (const XmlView& n : c.children()) {
            std::string key = n.attr("key");
            map.set(std::move(key), platform::Value(n.attr("value")));
        }
        return platform::Value::map(std::move(map));
    }
    // An empty result tells the callers to leave the item out, which differs from storing an empty
    // value.
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Resource> ActorTypeReader::read(int ID, int atlasID, const std::string&,
                                                const std::string& name, const XmlView& xml) {
    BodyDef body;
    body.fixedRotation = xml.boolAttr("fixedrot");
    std::string bodyType = xml.attr("bodytype");
    // Only the exact texts "0" and "1" select Static and Kinematic; anything else falls through to
    // Dynamic.
    body.type = bodyType == "0"   ? BodyType::Static
                : bodyType == "1" ? BodyType::Kinematic
                                  : BodyType::Dynamic;
    body.linearDamping = xml.floatAttr("ldamp");
    body.angularDamping = xml.floatAttr("adamp");
    body.friction = xml.floatAttr("fric");
    body.bounciness = xml.floatAttr("rest");
    body.mass = xml.floatAttr("mass");
    body.aMass = xml.floatAttr("inertia");
    body.allowSleep = false;
    body.awake = true;
    body.bullet = false;
    body.active = true;
    body.ignoreGravity = xml.boolAttr("ignoreg");
    body.bullet = xml.boolAttr("continuous");

    int sprite = xml.intAttr("sprite");
    int gid = xml.intAttr("gid");
    int physicsMode = xml.intAttr("physicsMode");
    bool autoScale = xml.boolAttr("ascale");
    bool pausable = xml.boolAttr("pausable");
    // The actor type's own flag is wider than the body's: a static or kinematic type ignores
    // gravity even when "ignoreg" is false, while body.ignoreGravity keeps the attribute as read.
    bool ignoreGravity = body.ignoreGravity || body.type != BodyType::Dynamic;

    OrderedTable<std::string, BehaviorInstance> values = readBehaviors(xml.child("snippets"));
    std::string event = xml.attr("eventsnippetid");
    // The event behaviour joins the same table with no values of its own. It is keyed by the id
    // text like the others, and a negative id adds nothing.
    if (!event.empty()) {
        int id = parseInt(event);
        if (id >= 0) values.set(event, BehaviorInstance(id, {}));
    }
    return std::make_unique<ActorType>(ID, atlasID, name, gid, sprite, std::move(values), body, physicsMode,
                                       autoScale, pausable, ignoreGravity);
}

OrderedTable<std::string, BehaviorInstance> ActorTypeReader::readBehaviors(const XmlView& snippets) {
    OrderedTable<std::string, BehaviorInstance> table;
    for (const XmlView& e : snippets.children()) {
        if (!e.boolAttr("enabled")) continue;
        // The key is the id as text, while readBehavior parses the same attribute as a number for
        // the instance.
        std::string id = e.attr("id");
        table.set(id, readBehavior(e));
    }
    return table;
}

BehaviorInstance ActorTypeReader::readBehavior(const XmlView& entry) {
    int behaviorID = entry.intAttr("id");
    platform::ValueMap values;
    for (const XmlView& v : entry.children()) {
        std::string key = v.attr("id");
        // The plain text is stored first and stays the value unless the entry has children and
        // "list" is 1 or 2; the typed container then replaces it under the same key.
        values.set(key, platform::Value(v.attr("val")));
        if (v.hasChildren()) {
            int kind = v.intAttr("list");
            if (kind == 1)
                values.set(key, readList(v));
            else if (kind == 2)
                values.set(key, readMap(v));
        }
    }
    return BehaviorInstance(behaviorID, std::move(values));
}

platform::Value ActorTypeReader::readList(const XmlView& value) {
    // Each item is inserted at its order as it arrives, so a list's items never leave gaps: a
    // negative order counts from the end, an order beyond the length appends.
    platform::ValueList items;
    for (const XmlView& c : value.children()) {
        const int64_t order = c.intAttr("order");
        std::optional<platform::Value> item = readItem(c);
        // An item of unknown kind takes no position, so later orders apply to the list without it.
        if (!item) continue;
        const int64_t length = static_cast<int64_t>(items.size());
        // With three items present, order -1 gives 2 and inserts before the last item, order -5
        // gives -2 and is clamped to 0, and order 7 is clamped to 3, the end. The clamp keeps the
        // insert iterator within the list.
        const int64_t at = std::clamp(order < 0 ? length + order : order, int64_t{0}, length);
        items.insert(items.begin() + at, std::move(*item));
    }
    return platform::Value::list(std::move(items));
}

platform::Value ActorTypeReader::readMap(const XmlView& value) {
    platform::ValueMap map;
    for (const XmlView& c : value.children()) {
        std::string key = c.attr("key");
        // The key is dropped together with an item of unknown kind, so the map gets no placeholder
        // for it.
        if (std::optional<platform::Value> item = readItem(c)) map.set(std::move(key), std::move(*item));
    }
    return platform::Value::map(std::move(map));
}

}  // namespace zentrel
