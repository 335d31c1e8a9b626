#pragma once
// StateHash: a fingerprint of the game's state, object by object, for replays. Each scene object
// (the loaded scene's and those kept across loads, active or not) gets a 64-bit hash of its name,
// active flag, tag, layer, node (local position, rotation and scale, bit for bit) and every
// described field of every component (as the scene format writes them: references by path); the
// whole state's hash combines them in scene order. Two runs agree on an object exactly when they
// agree on all of that.
//
//   StateHashes now = hashState(engine);
//   now.objects[0].path;     // "Lighting", or "~/Music" for a kept object; "Rows/#2" for a copy
//   now.combined;            // the whole state

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

class Engine;

struct ObjectHash {
    std::string path;
    std::uint64_t hash = 0;
};

struct StateHashes {
    std::vector<ObjectHash> objects; ///< in scene order
    std::uint64_t combined = 0;
};

StateHashes hashState(Engine& engine);

} // namespace qf
