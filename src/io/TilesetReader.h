/*
 * Claims elements whose type is exactly "tileset" and turns each into a resource, with tile
 * reading kept as a separate virtual step that a subclass can replace.
 */
#pragma once

#include "io/AbstractReader.h"

namespace zentrel {

class Tile;
class Tileset;

// Reads "tileset" elements and their tiles.
class TilesetReader : public AbstractReader {
public:
    bool accepts(const std::string& type) const override { return type == "tileset"; }
    std::unique_ptr<Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                   const XmlView& xml) override;
    virtual std::unique_ptr<Tile> readTile(const XmlView& xml, Tileset& parent);
};

}  // namespace zentrel
