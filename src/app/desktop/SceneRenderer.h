#pragma once
// SceneRenderer: draws a SceneDrawList with OpenGL: each view clears as its camera says, then its
// opaque items with depth testing, then (with a Sky) the sky's gradient where they left the screen
// empty, then its see-through ones blended, farthest first, without writing depth. Shading is one
// directional light (DirectionalLight::current) with an ambient term from the sky above and the
// ground below, lit from whichever side faces the camera, so planes and inline meshes need no
// particular winding; light is worked out per corner, not per pixel (the shapes are flat-faced,
// and a software rasteriser spends its time per pixel). Per pixel: the texture, if any, tinted by
// the colour, and a haze by depth toward the sky's horizon (or the camera's clear colour). Debug
// lines, when given, are drawn over the last view.
//
//   SceneRenderer scene(assetsDir, log);       // after the GL context exists
//   scene.draw(list, light, debugLines, width, height);

#include "app/desktop/MeshCache.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/TextureCache.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/SceneDrawList.h"
#include "platform/services/AppServices.h"

#include <memory>
#include <span>
#include <string>

namespace qf {

class SceneRenderer {
public:
    /// Compiles the shaders; `error` says why when it returns a renderer that cannot draw.
    static std::variant<std::unique_ptr<SceneRenderer>, std::string>
    make(const std::filesystem::path& assetsDir, Log& log);
    ~SceneRenderer();

    void draw(const SceneDrawList& list, const LightSettings& light, std::span<const DebugLine> lines);

private:
    SceneRenderer(const std::filesystem::path& assetsDir, Log& log)
        : textures_(assetsDir, log, TextureCache::Filtering::Fast) {}
    void drawView(const SceneDrawList& list, const SceneView& view, const LightSettings& light);
    void drawSky(const SceneView& view, const SkySettings& sky, const LightSettings& light);
    void drawItem(const SceneDrawItem& item, std::uint8_t faces);
    void drawLines(const SceneView& view, std::span<const DebugLine> lines);

    std::unique_ptr<ShaderProgram> plainProgram_;
    std::unique_ptr<ShaderProgram> texturedProgram_;
    std::unique_ptr<ShaderProgram> skyProgram_;
    std::unique_ptr<ShaderProgram> lineProgram_;
    ShaderProgram* current_ = nullptr; ///< the mesh program in use, so items switch only on a change
    unsigned boundTexture_ = 0;
    MeshCache meshes_;
    TextureCache textures_;
    unsigned skyVao_ = 0;
    unsigned lineVao_ = 0;
    unsigned lineVbo_ = 0;
    int frames_ = 0;
};

} // namespace qf
