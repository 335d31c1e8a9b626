// The project settings: each input is an assets/project.json, read as every verb reads it.
#include "FuzzWorld.h"

#include "platform/scene/JsonFile.h"
#include "platform/scene/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = qf::parseJsonText(qf::fuzz::inputText(data, size), "project.json");
    if (const auto* json = std::get_if<qf::Json>(&parsed)) {
        auto read = qf::ProjectSettings::fromJson(*json, "project.json");
        if (const auto* project = std::get_if<qf::ProjectSettings>(&read)) {
            // What the loader asks of a project once it is read.
            for (const auto& tag : project->tags) project->knowsTag(tag);
            for (int a = 0; a < qf::ProjectSettings::layerCount; ++a) project->collides(a, 31 - a);
        }
    }
    return 0;
}
