// The scene loader: each input is a scene file, checked as `quietfoot check FILE` checks it (the
// parse, the build of every object, component and field, the game's scene rules, the asset files
// it names) against the shipped project. A load goes through the same parse and build.
#include "FuzzWorld.h"

#include "app/CheckVerb.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<qf::Engine> engine = qf::fuzz::makeFuzzEngine();
    static const std::filesystem::path file = qf::fuzz::scratchFolder() / "fuzz.json";
    qf::fuzz::writeInput(file, data, size);
    qf::checkScene(*engine, qf::fuzz::sourceAssets(), file.string());
    return 0;
}
