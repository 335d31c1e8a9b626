/*
 * Loads image files into OpenGL textures and remembers the id for each path. get() answers from
 * the map and calls load() just for a path it has not seen; the result is stored even when it is
 * 0, so a failed file isn't tried again. The cache owns the textures, so a GL context must be
 * current for loading and for destruction.
 */
#include "app/desktop/TextureCache.h"

#include "app/desktop/Gl.h"
#include "platform/core/AssetPath.h"
#include "platform/services/Log.h"

#include <stb_image.h>

#include <algorithm>
#include <vector>

namespace qf {

TextureCache::~TextureCache() {
    for (auto& [path, id] : textures_)
        if (id) gl().deleteTextures(1, &id);
}

unsigned TextureCache::get(const std::string& path) {
    if (path.empty()) return 0;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    unsigned id = load(path);
    textures_.emplace(path, id);
    return id;
}

unsigned TextureCache::load(const std::string& path) {
    AssetFile asset = resolveAssetPath(assetsDir_, path);
    if (!asset.error.empty()) {
        log_.warning("render: texture \"" + path + "\": " + asset.error);
        return 0;
    }
    const std::string file = asset.file.string();
    int width = 0, height = 0, channels = 0;
    // The 4 asks stb_image for RGBA whatever the file holds, so each pixel below is 4 bytes.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log_.warning("render: texture \"" + path + "\": cannot read " + file + " (" + stbi_failure_reason() +
                     "); drawn in its colour alone");
        return 0;
    }
    // Image rows run top down, texture rows bottom up.
    const auto row = static_cast<std::size_t>(width) * 4;
    const auto rows = static_cast<std::size_t>(height);
    std::vector<stbi_uc> upright(row * rows);
    // With 3 rows, target row 0 takes image row 2.
    for (std::size_t y = 0; y < rows; ++y)
        std::copy_n(pixels + row * (rows - 1 - y), row, upright.data() + row * y);
    stbi_image_free(pixels);
    unsigned id = 0;
    gl().genTextures(1, &id);
    // The texture stays bound on the active unit after load() returns, replacing whatever was
    // bound there.
    gl().bindTexture(GL_TEXTURE_2D, id);
    gl().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, upright.data());
    // Mipmaps are built from level 0, so this has to follow the upload; the minifying filters
    // below need them.
    gl().generateMipmap(GL_TEXTURE_2D);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                       filtering_ == Filtering::Fast ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

} // namespace qf
