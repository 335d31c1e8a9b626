#pragma once
// UiRenderer: draws a UiDrawList over the scene, in its order, in window pixels (each layer's
// canvas pixels times its scale; canvas and OpenGL both have y up from the bottom-left). Images
// are their fill's triangles, textured by their sprite when the file exists and in their colour
// alone when not; texts are laid out by TextLayout and drawn from the font atlas. The touch
// controls (the move stick) are drawn last when a finger has used them.
//
//   ui.draw(list, touch, width, height);

#include "app/desktop/FontAtlas.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/TextureCache.h"
#include "platform/render/UiDrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qf {

class TouchControls;

class UiRenderer {
public:
    /// `font` may be none: texts are then not drawn (the reason was logged by the caller).
    static std::variant<std::unique_ptr<UiRenderer>, std::string>
    make(const std::filesystem::path& assetsDir, Log& log, std::unique_ptr<FontAtlas> font);
    ~UiRenderer();

    /// `touchScale`: window pixels per canvas pixel of the touch controls' canvas (and of `choice`,
    /// the menu button a gamepad has chosen, framed when there is one).
    void draw(const UiDrawList& list, const TouchControls* touch, float touchScale, int width, int height,
              const CanvasRect* choice = nullptr);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };
    enum class Mode { Image = 0, Text = 1 };

    UiRenderer(const std::filesystem::path& assetsDir, Log& log) : textures_(assetsDir, log) {}
    void drawImage(const UiDrawItem& item, float scale);
    void drawText(const UiDrawItem& item, float scale);
    void drawTouch(const TouchControls& touch, float scale);
    void drawFrame(const CanvasRect& rect, float scale);
    void disc(glm::vec2 centre, float radius, glm::vec4 colour);
    /// Starts a batch unless the current one already uses this texture and mode.
    void use(unsigned texture, Mode mode);
    void flush();

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<ShaderProgram> flatProgram_; ///< for batches of the white texture
    std::unique_ptr<FontAtlas> font_;
    TextureCache textures_;
    unsigned white_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    Mode batchMode_ = Mode::Image;
};

} // namespace qf
