/*
 * Builds template behaviours from XML: each child element that is not one of three skipped kinds
 * becomes an attribute, keyed by its id text. The templates are created with null pointers for
 * their first two arguments.
 */
#include "io/BehaviorReader.h"

namespace zentrel {

std::unique_ptr<Behavior> BehaviorReader::readBehavior(const XmlView& xml) {
    int id = xml.intAttr("id");
    std::string name = xml.attr("name");
    std::string classname = xml.optAttr("class").value_or("");
    bool isEvent = xml.has("attachedevent") && xml.boolAttr("attachedevent");
    OrderedTable<std::string, Attribute> attributes;
    std::string type = xml.attr("type");
    for (const XmlView& c : xml.children()) {
        const std::string n = c.name();
        // These children are not attribute definitions; without the skip each would be stored as
        // an attribute.
        if (n == "snippets" || n == "blocks" || n == "events") continue;
        std::string key = c.attr("id");
        attributes.set(key, readAttribute(c, isEvent));
    }
    return std::make_unique<Behavior>(nullptr, nullptr, id, std::move(name), std::move(classname), true, true,
                                      std::move(attributes), std::move(type), isEvent);
}

Attribute BehaviorReader::readAttribute(const XmlView& xml, bool hidden) {
    int id = xml.intAttr("id");
    std::string fieldName = xml.attr("name");
    std::string fullName = xml.attr("fullname");
    // For an event behaviour hidden is already true, so its attributes stay hidden whatever the
    // XML says.
    if (!hidden) hidden = xml.boolAttr("hidden");
    std::string defaultValue = xml.optAttr("defaultValue").value_or("");
    // The default stays text here, and the element's name is passed along with it.
    return Attribute(id, std::move(fieldName), std::move(fullName), platform::Value(std::move(defaultValue)),
                     xml.name(), nullptr, hidden);
}

}  // namespace zentrel
