/*
 * Wraps pugixml nodes so that a reader gets either a value or a logged fault. parse builds the
 * document and its line table, root hands out the first view, and child and children derive
 * further views from it. These views share ownership of the document, so their nodes stay usable
 * after the caller drops its own pointer. Missing required items go through fail, which logs and
 * throws, while malformed numbers and flags are logged and still returned.
 */
#include "io/XmlView.h"

#include <algorithm>
#include <cmath>

#include "io/NumberParse.h"
#include "platform/Log.h"

namespace zentrel {

namespace {
// Static, because fileName returns a reference and a default-built view has no document to take
// one from.
const std::string& noFile() {
    static const std::string s = "(xml)";
    return s;
}
}  // namespace

const std::string& XmlView::fileName() const {
    return doc ? doc->fileName() : noFile();
}

std::string XmlView::where() const {
    std::string w = fileName();
    if (doc && node) w += " line " + std::to_string(doc->lineOf(node.offset_debug()));
    return w;
}

void XmlView::fail(const std::string& text) const {
    platform::trace(where() + ": " + text);
    throw XmlError(text);
}

std::string XmlView::attr(const char* a) const {
    pugi::xml_attribute at = node.attribute(a);
    // Only absence is a fault: width="" passes and returns an empty text.
    if (!at) fail(name() + " is missing attribute " + a);
    return at.value();
}

std::optional<std::string> XmlView::optAttr(const char* a) const {
    pugi::xml_attribute at = node.attribute(a);
    if (!at) return std::nullopt;
    return std::string(at.value());
}

int XmlView::intAttr(const char* a) const {
    std::string text = attr(a);
    bool digits = false;
    // The flag tells a written 0 from a text with no number; both come back as 0, but only the
    // second is logged.
    int v = parseInt(text, &digits);
    if (!digits)
        platform::trace(where() + ": " + name() + " attribute " + a + " is not a number: \"" + text +
                        "\", read as 0");
    return v;
}

double XmlView::floatAttr(const char* a) const {
    std::string text = attr(a);
    double v = parseFloat(text);
    if (std::isnan(v))
        platform::trace(where() + ": " + name() + " attribute " + a + " is not a number: \"" + text +
                        "\", read as NaN");
    return v;
}

bool XmlView::boolAttr(const char* a) const {
    std::string text = attr(a);
    if (text != "true" && text != "false")
        platform::trace(where() + ": " + name() + " attribute " + a + " is not a boolean: \"" + text +
                        "\", read as false");
    return parseBool(text);
}

XmlView XmlView::child(const char* n) const {
    pugi::xml_node c = node.child(n);
    if (!c) fail(name() + " is missing element " + n);
    return XmlView(c, doc);
}

std::vector<XmlView> XmlView::children() const {
    std::vector<XmlView> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.emplace_back(c, doc);
    return out;
}

bool XmlView::hasChildren() const {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return true;
    return false;
}

std::shared_ptr<XmlDocument> XmlDocument::parse(const std::string& text, const std::string& fileName) {
    std::shared_ptr<XmlDocument> d(new XmlDocument());
    d->file = fileName;
    d->lineStarts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') d->lineStarts.push_back(i + 1);
    pugi::xml_parse_result r =
        d->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        platform::trace(fileName + " line " + std::to_string(d->lineOf(r.offset)) +
                        ": not a valid XML document (" + r.description() + ")");
        return nullptr;
    }
    if (!d->doc.document_element()) {
        platform::trace(fileName + ": not a valid XML document (no root element)");
        return nullptr;
    }
    return d;
}

XmlView XmlDocument::root() const {
    // shared_from_this needs a shared_ptr owner, which parse guarantees because the constructor is
    // private.
    return XmlView(doc.document_element(), shared_from_this());
}

int XmlDocument::lineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    // Counts the line starts at or before the offset, which relies on the table being ascending.
    // With starts 0 and 3, offset 2 gives 1 and offset 3 gives 2.
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(offset));
    return static_cast<int>(it - lineStarts.begin());
}

}  // namespace zentrel
