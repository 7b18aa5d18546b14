#pragma once
// The one way the data readers see XML: element name, required attribute, presence test,
// required child and the element children in document order. A missing attribute or child is
// a text error (XmlError) whose message is the exact text the tools and scripts expect,
// e.g. "sprite is missing attribute width"; the same fault is logged with the file and line.

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentrel {

// A text error raised by the data readers. Nothing in the loaders catches it: a data file that
// lacks a required value stops start-up.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parsed data file; views stay valid while the document lives.
class XmlDocument;

class XmlView {
public:
    XmlView() = default;
    XmlView(pugi::xml_node node, std::shared_ptr<const XmlDocument> doc) : node(node), doc(std::move(doc)) {}

    bool valid() const { return bool(node); }
    std::string name() const { return node.name(); }
    bool has(const char* attr) const { return bool(node.attribute(attr)); }
    // Required attribute text; raises "<elem> is missing attribute <attr>".
    std::string attr(const char* attr) const;
    // Optional attribute text.
    std::optional<std::string> optAttr(const char* attr) const;
    // Required attributes read with the shared number and flag rules. A text with no number
    // reads as 0 (integers) or NaN (decimals), a flag other than "true" or "false" as false; each
    // writes a log line naming file, element and attribute.
    int intAttr(const char* attr) const;
    double floatAttr(const char* attr) const;
    bool boolAttr(const char* attr) const;
    // Required child element; raises "<elem> is missing element <child>".
    XmlView child(const char* name) const;
    // Element children in document order (text and comments skipped).
    std::vector<XmlView> children() const;
    bool hasChildren() const;

    // "assets/data/resources.xml line 12" for log lines.
    std::string where() const;
    const std::string& fileName() const;

private:
    [[noreturn]] void fail(const std::string& text) const;
    pugi::xml_node node;
    std::shared_ptr<const XmlDocument> doc;
};

class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    // Parses a whole data file. A text that is not an XML document with a root element gives
    // null and a log line naming the file, the parser's fault and the line it was found on.
    static std::shared_ptr<XmlDocument> parse(const std::string& text, const std::string& fileName);

    XmlView root() const;
    const std::string& fileName() const { return file; }
    // 1-based line of a byte offset in the parsed text.
    int lineOf(ptrdiff_t offset) const;

private:
    XmlDocument() = default;
    pugi::xml_document doc;
    std::string file;
    std::vector<size_t> lineStarts;
};

}  // namespace zentrel
