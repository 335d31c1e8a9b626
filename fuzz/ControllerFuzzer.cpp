// The animator controller files (assets/animation/*.json): each input is one, read as an
// Animator's controller is read when its scene is built.
#include "FuzzWorld.h"

#include "platform/animation/AnimatorControllerFile.h"
#include "platform/scene/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = qf::parseJsonText(qf::fuzz::inputText(data, size), "controller.json");
    if (const auto* json = std::get_if<qf::Json>(&parsed))
        qf::parseAnimatorController(*json, "controller.json");
    return 0;
}
