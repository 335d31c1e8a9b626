#pragma once
// The check that every asset a scene file names is there: each field of asset kind (a UiImage's
// sprite, an AudioSource's clip, a HUD's done and not-done marks) of a registered component, in
// the file's objects and its templates, must name a file below the assets folder. `quietfoot
// check` runs it on scenes that built cleanly, so a missing sprite is found before a run draws
// its image in plain colour.
//
//   for (auto& e : missingAssetFiles(json, "assets/scenes/Gameplay.json", engine.types(), "assets"))
//       err << e.text() << "\n";
//   // assets/scenes/Gameplay.json /objects/9/components/1/fields/sprite: UiImage.sprite names
//   //   "ui/pause.png", but there is no file assets/ui/pause.png

#include "platform/core/FieldCodec.h"
#include "platform/scene/SceneError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qf {

class TypeRegistry;

std::vector<SceneError> missingAssetFiles(const Json& scene, const std::string& file,
                                          const TypeRegistry& types, const std::filesystem::path& assetsDir);

} // namespace qf
