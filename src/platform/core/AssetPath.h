#pragma once
// Where an asset path (a scene's clip, sprite or texture; a build-list scene) leads: a file below
// the assets folder, or a refusal. The path must be relative, never step up ("..") and hold no
// control character (a NUL would end it early), and the file it names, with every symbolic link
// on the way followed, must still lie inside the assets folder.
//
//   AssetFile clip = resolveAssetPath(assetsDir, "audio/door.wav");
//   if (!clip.error.empty()) log.error("audio: " + clip.error); else open(clip.file);

#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

struct AssetFile {
    std::filesystem::path file; ///< assetsDir / path, when it may be opened (it need not exist)
    std::string error;          ///< why the path is refused; empty when it is not
};

AssetFile resolveAssetPath(const std::filesystem::path& assetsDir, std::string_view path);

} // namespace qf
