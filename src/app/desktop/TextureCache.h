#pragma once
// TextureCache: images below the assets folder (PNG, JPEG and the other formats stb_image reads),
// uploaded as RGBA textures on first use and kept. A path that is missing, unreadable or leaves the
// assets folder is written to the log once, as a warning, and reads as no texture (0): the item
// is then drawn in its colour alone. Mipmapped; `Filtering::Fast` blends within one mipmap level
// only (half the texel reads of blending two), for surfaces that cover most of the screen.
//
//   unsigned id = textures.get("ui/pause.png");   // 0: none

#include <filesystem>
#include <map>
#include <string>

namespace qf {

class Log;

class TextureCache {
public:
    enum class Filtering { Smooth, Fast };

    TextureCache(std::filesystem::path assetsDir, Log& log, Filtering filtering = Filtering::Smooth)
        : assetsDir_(std::move(assetsDir)), log_(log), filtering_(filtering) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned get(const std::string& path);

private:
    unsigned load(const std::string& path);

    std::filesystem::path assetsDir_;
    Log& log_;
    Filtering filtering_;
    std::map<std::string, unsigned, std::less<>> textures_;
};

} // namespace qf
