/*
 * Lays the glyphs out in rows on one page, paints them in the ink's colour and describes the page
 * in XML. Layout comes first because the page's height is known only once the last glyph has its
 * place. Painting and description then both work from the same list of places, so they agree.
 */
#include "FontPages.h"

#include <sstream>

#include "Xml.h"

namespace content {

namespace {

// In glyph pixels: multiplied by the scale, so rows break at the same glyphs at any scale.
constexpr int FONT_PAGE_WIDTH = 128;

}  // namespace

void buildFont(const Content& c, const std::string& face, char ink, const std::string& base, Outputs& out,
               int scale) {
    struct Place {
        const Glyph* g;
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0;
    // A letter's cell holds its descent too; the line it stands on and the line height stay those
    // of the letters above it, so text laid out in slots keeps its place.
    const int ascent = GLYPH_ROWS * scale, rows = (GLYPH_ROWS + GLYPH_DESCENT) * scale;
    const int pageWidth = FONT_PAGE_WIDTH * scale;
    const int lineStep = rows + scale;
    for (const Glyph& g : c.glyphs) {
        // The gap after a glyph is not counted, so one may end flush with the edge: at scale 1, a
        // glyph 5 wide fits at x = 123.
        if (x + g.width * scale > pageWidth) {
            x = 0;
            y += lineStep;
        }
        places.push_back({&g, x, y});
        x += (g.width + 1) * scale;
    }
    // `y` is the top of the last row; without glyphs the page is one blank row high.
    Image page(pageWidth, y + rows);
    const uint32_t colour = c.palette.colour(ink);
    // Dividing by the scale maps page pixels back to glyph pixels: at scale 2, columns 0 and 1
    // both read column 0.
    for (const Place& p : places)
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < p.g->width * scale; ++k)
                if (p.g->rows[static_cast<size_t>(r / scale)][static_cast<size_t>(k / scale)] == '#')
                    page.at(p.x + k, p.y + r) = colour;
    const std::string pageFile = fs::path(base).filename().string() + ".png";
    std::ostringstream o;
    o << "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"" << xmlEscape(face) << "\" size=\"" << ascent
      << "\"/>\n"
      << "  <common lineHeight=\"" << ascent + 2 * scale << "\" base=\"" << ascent << "\" scaleW=\""
      << page.width << "\" scaleH=\"" << page.height << "\" pages=\"1\"/>\n"
      << "  <pages><page id=\"0\" file=\"" << pageFile << "\"/></pages>\n"
      << "  <chars count=\"" << places.size() << "\">\n";
    for (const Place& p : places)
        o << "    <char id=\"" << p.g->code << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\""
          << p.g->width * scale << "\" height=\"" << rows << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\""
          << (p.g->width + 1) * scale << "\" page=\"0\"/>\n";
    o << "  </chars>\n</font>\n";
    out[base + ".fnt"] = o.str();
    out[base + ".png"] = encodePng(page);
}

}  // namespace content
