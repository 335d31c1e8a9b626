#pragma once
// StateHash: a fingerprint of the game's state, object by object, for replays. Each scene object
// (the loaded scene's and those kept across loads, active or not) gets a 64-bit hash of its name,
// active flag, tag, layer, node (local position, rotation and scale, bit for bit) and every
// described field of every component (as the scene format writes them: references by path), made
// of parts (the node, each component) so that a difference can be named; the whole state's hash
// combines the objects in scene order. Two runs agree on an object exactly when they agree on all
// of that.
//
//   StateHashes now = hashState(engine);
//   now.objects[0].path;     // "Lighting", "~/Music" for a kept object, "Rows/Row#1" for a second "Row"
//   now.objects[0].parts;    // {"node", ...}, {"DirectionalLight", ...}
//   now.combined;            // the whole state

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qf {

class Engine;

struct ObjectHash {
    std::string path;
    std::uint64_t hash = 0; ///< of all its parts
    /// "node" (name, tag, active flag, layer, local pose), then each component by its type's name
    /// ("Type#1" for a second of one type), so that a difference can be named.
    std::vector<std::pair<std::string, std::uint64_t>> parts;
};

struct StateHashes {
    std::vector<ObjectHash> objects; ///< in scene order
    std::uint64_t combined = 0;
};

StateHashes hashState(Engine& engine);

} // namespace qf
