#pragma once
// Reads a scene's tile-layer file ("assets/data/scene-<ID>.scn"): big-endian, no header of its
// own. First one signed 32-bit byte length per layer block (the count is the description's
// "depth"), then the blocks: layer id and z-order (32-bit), then 8-byte run records of four
// signed 16-bit values (autotile flag, tileset id, tile id, run length) that fill the grid row
// by row.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "models/SceneTileLayer.h"
#include "platform/Assets.h"

namespace zentrel {

class Scene;

// A tile-layer file that cannot be read: it ends early or its grid is unusable. The message
// names the fault; the caller adds the file.
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Big-endian reads from whole-file bytes; reading past the end raises SceneFileError.
class ByteInput {
public:
    explicit ByteInput(const platform::Bytes& bytes) : bytes(bytes) {}
    int32_t readInt(const char* what);
    int16_t readShort(const char* what);
    size_t position() const { return pos; }

private:
    void need(size_t n, const char* what) const;
    const platform::Bytes& bytes;
    size_t pos = 0;
};

class SceneTileFile {
public:
    // The tile grids of one scene together (the file's layer blocks and the empty grids of layers
    // it lacks) hold at most this many cells, about 100 MB of them: a scene of the game has one
    // layer of 54 x 30 cells, and eight layers of 724 x 724 cells still fit. A scene that needs
    // more is refused before its grids are made.
    static constexpr int64_t MAX_SCENE_CELLS = int64_t{1} << 22;

    // Reads into the scene's grid size, appending animated tiles to scene.animatedTiles.
    explicit SceneTileFile(Scene& scene);

    // The layer blocks in file order (an id may repeat; lookups take the first). No bytes (no
    // file) or a count of 0 give none. Raises SceneFileError.
    std::vector<std::shared_ptr<SceneTileLayer>> readRawLayers(const std::optional<platform::Bytes>& bytes,
                                                               int count);
    // One block of the given length from the table; reads 8 + 8 × trunc((length − 8) / 8) bytes.
    std::shared_ptr<SceneTileLayer> readRawLayer(ByteInput& in, int length);

    // Why the scene's size cannot hold a tile grid, or nothing when it can.
    static std::optional<std::string> gridFault(const Scene& scene);
    // Why `grids` tile grids of the scene's size are more than a scene may hold, or nothing.
    static std::optional<std::string> cellsFault(const Scene& scene, int64_t grids);

private:
    Scene& scene;
    std::string file;  // for log lines
    std::unordered_set<const void*> animatedSeen;
};

}  // namespace zentrel
