/*
 * Collects UI shapes as triangles in one shared vertex list and sends them to OpenGL in as few
 * draw calls as their paint order allows. draw() sets the blend state and projections, then walks
 * the layers; the image, text, stick and frame methods pick a texture and mode through use() and
 * append vertices to batch_. use() flushes the pending vertices when the texture or mode changes,
 * and draw() flushes the remainder. With depth testing off, a later shape covers an earlier one,
 * so vertices must be appended in paint order.
 */
#include "app/desktop/UiRenderer.h"

#include "app/desktop/Gl.h"
#include "app/frontend/TouchControls.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiFill.h"
#include "platform/ui/UiText.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace qf {

namespace {

// Both programs share this stage: positions arrive in window pixels and the projection takes them
// to clip space.
const char* uiVertex = R"(#version 330 core
in vec2 position;
in vec2 uv;
in vec4 colour;
uniform mat4 projection;
out vec2 texCoord;
out vec4 tint;
void main() {
    texCoord = uv;
    tint = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// Untextured rects (most of a HUD without its sprites) skip the texture fetch, which a software
// rasteriser pays for on every pixel.
const char* flatFragment = R"(#version 330 core
in vec2 texCoord;
in vec4 tint;
out vec4 fragment;
void main() { fragment = tint; }
)";

// Mode 1 takes the red channel as coverage that scales the tint's alpha, and other modes multiply
// tint and texel. The 1 must stay equal to Mode::Text, because flush() passes the enum as an int.
const char* uiFragment = R"(#version 330 core
in vec2 texCoord;
in vec4 tint;
uniform sampler2D image;
uniform int mode;
out vec4 fragment;
void main() {
    vec4 texel = texture(image, texCoord);
    fragment = mode == 1 ? vec4(tint.rgb, tint.a * texel.r) : tint * texel;
}
)";

glm::vec4 vec(const Colour& c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

std::variant<std::unique_ptr<UiRenderer>, std::string>
UiRenderer::make(const std::filesystem::path& assetsDir, Log& log, std::unique_ptr<FontAtlas> font) {
    // Owned from the start, so an early error return destroys the half-built renderer; its
    // destructor skips names that are still 0.
    std::unique_ptr<UiRenderer> r(new UiRenderer(assetsDir, log));
    // The names are in the order of attribute indices 0, 1 and 2 set up below, and the flat
    // program takes the same order so that one vertex array serves both.
    auto program = ShaderProgram::build(uiVertex, uiFragment, {"position", "uv", "colour"});
    if (auto* error = std::get_if<std::string>(&program)) return *error;
    r->program_ = std::move(std::get<0>(program));
    auto flat = ShaderProgram::build(uiVertex, flatFragment, {"position", "uv", "colour"});
    if (auto* error = std::get_if<std::string>(&flat)) return *error;
    r->flatProgram_ = std::move(std::get<0>(flat));
    r->font_ = std::move(font);
    const unsigned char white[4] = {255, 255, 255, 255};
    // This texture name doubles as a marker: flush() compares against it to choose the flat
    // program.
    gl().genTextures(1, &r->white_);
    gl().bindTexture(GL_TEXTURE_2D, r->white_);
    gl().texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // OpenGL's default minifying filter expects mipmaps, and this texture has a single level, so
    // without this it would be incomplete.
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl().genVertexArrays(1, &r->vao_);
    gl().bindVertexArray(r->vao_);
    gl().genBuffers(1, &r->vbo_);
    // The buffer must be bound before the attribute pointers are set, as each pointer records the
    // buffer bound at that moment. flush() later refills the same buffer, so the vertex array
    // stays valid.
    gl().bindBuffer(GL_ARRAY_BUFFER, r->vbo_);
    const GLsizei stride = sizeof(Vertex);
    for (GLuint a = 0; a < 3; ++a) gl().enableVertexAttribArray(a);
    gl().vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl().vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl().vertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(Vertex, colour)));
    gl().bindVertexArray(0);
    // Room for 682 six-vertex quads before the list has to grow; clear() keeps the capacity
    // between batches.
    r->batch_.reserve(4096);
    return r;
}

UiRenderer::~UiRenderer() {
    // The OpenGL context must still be current here.
    if (vbo_) gl().deleteBuffers(1, &vbo_);
    if (vao_) gl().deleteVertexArrays(1, &vao_);
    if (white_) gl().deleteTextures(1, &white_);
}

void UiRenderer::draw(const UiDrawList& list, const TouchControls* touch, float touchScale, int width,
                      int height, const CanvasRect* choice) {
    gl().disable(GL_DEPTH_TEST);
    gl().enable(GL_BLEND);
    gl().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Bottom is 0 and top is the height, so y grows upward: in an 800 by 600 window the pixel
    // position (400, 300) lands at the clip-space centre.
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    // flush() may pick either program, so both get the projection; a uniform goes to the program
    // in use, hence use() before set().
    flatProgram_->use();
    flatProgram_->set("projection", projection);
    program_->use();
    program_->set("projection", projection);
    program_->set("image", 0);
    gl().activeTexture(GL_TEXTURE0);
    gl().bindVertexArray(vao_);
    batch_.clear();
    // No texture is chosen yet, so the first shape's use() sets one; the flush inside it finds an
    // empty batch and draws nothing.
    batchTexture_ = 0;
    for (const UiLayer& layer : list.layers()) {
        for (const UiDrawItem& item : layer.items) {
            if (item.kind == UiDrawItem::Kind::Image)
                drawImage(item, layer.scale);
            else
                drawText(item, layer.scale);
        }
    }
    if (touch && touch->used()) drawTouch(*touch, touchScale);
    if (choice) drawFrame(*choice, touchScale);
    // The last batch has no following use() to push it out.
    flush();
    gl().bindVertexArray(0);
    gl().disable(GL_BLEND);
}

void UiRenderer::use(unsigned texture, Mode mode) {
    if (texture == batchTexture_ && mode == batchMode_) return;
    // Must run before the two assignments, since the pending vertices belong to the old texture
    // and mode.
    flush();
    batchTexture_ = texture;
    batchMode_ = mode;
}

void UiRenderer::flush() {
    if (batch_.empty()) return;
    if (batchTexture_ == white_) {
        flatProgram_->use();
    } else {
        program_->use();
        gl().bindTexture(GL_TEXTURE_2D, batchTexture_);
        program_->set("mode", static_cast<int>(batchMode_));
    }
    gl().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the buffer's whole store for each batch, so the driver can supply fresh memory
    // instead of waiting for an earlier draw to finish reading.
    gl().bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                    GL_STREAM_DRAW);
    gl().drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void UiRenderer::drawImage(const UiDrawItem& item, float scale) {
    unsigned texture = textures_.get(item.sprite.path);
    // A texture name of 0 falls back to white, which leaves the item's colour alone.
    use(texture ? texture : white_, Mode::Image);
    const glm::vec2 origin = item.rect.min * scale, size = item.rect.size() * scale;
    const glm::vec4 colour = vec(item.colour);
    // Each point serves as both position and uv, so a partial fill crops the sprite instead of
    // squeezing it. With origin (100, 50) and size (200, 40), the point (0.5, 1) lands at (200,
    // 90) and samples uv (0.5, 1).
    for (glm::vec2 unit :
         fillTriangles(item.fillMethod, item.fillOrigin, item.fillAmount, item.fillClockwise))
        batch_.push_back({origin + unit * size, unit, colour});
}

void UiRenderer::drawText(const UiDrawItem& item, float scale) {
    if (!font_ || !item.text) return;
    use(font_->texture(), Mode::Text);
    const UiText& text = *item.text;
    const float size = text.fontSize * scale;
    CanvasRect rect{item.rect.min * scale, item.rect.max * scale};
    // Rect and font size are both scaled beforehand, so lines are laid out in window pixels.
    TextLayout layout = layoutText(text.text, rect, size, text.alignment, text.wrap, font_->measures());
    const glm::vec4 colour = vec(item.colour);
    for (const TextLine& line : layout.lines) {
        // Whole pixels for the pen's start keep small text sharp.
        glm::vec2 pen{std::round(line.x), std::round(line.baseline)};
        for (char32_t c : line.text) {
            // Glyph boxes and advances are fractions of the font size: at size 32 an advance of
            // 0.5 moves the pen 16 pixels. Advances are not rounded, so spacing errors do not add
            // up along a line.
            const GlyphQuad& g = font_->glyph(c);
            glm::vec2 a = pen + g.min * size, b = pen + g.max * size;
            const Vertex corners[] = {{a, g.uvMin, colour}, {{b.x, a.y}, {g.uvMax.x, g.uvMin.y}, colour},
                                      {b, g.uvMax, colour}, {a, g.uvMin, colour},
                                      {b, g.uvMax, colour}, {{a.x, b.y}, {g.uvMin.x, g.uvMax.y}, colour}};
            for (const Vertex& v : corners) batch_.push_back(v);
            pen.x += g.advance * size;
        }
    }
}

void UiRenderer::drawTouch(const TouchControls& touch, float scale) {
    use(white_, Mode::Image);
    disc(touch.stickCentre() * scale, touch.stickRadius * scale, {1.0f, 1.0f, 1.0f, 0.18f});
    // Appended after the base so that the smaller, more opaque knob blends over it.
    disc(touch.stickKnob() * scale, touch.stickRadius * 0.45f * scale, {1.0f, 1.0f, 1.0f, 0.45f});
}

void UiRenderer::drawFrame(const CanvasRect& rect, float scale) {
    // Four bars just outside the rect.
    use(white_, Mode::Image);
    const glm::vec4 colour{0.95f, 0.72f, 0.29f, 1.0f};
    const float t = 4.0f * scale;
    // Growing the rect by the bar thickness puts the bars' inner edges on its border. At scale 2,
    // a rect from 10 to 60 on one axis becomes 20 to 120, t is 8, and the frame spans 12 to 128.
    const glm::vec2 lo = rect.min * scale - t, hi = rect.max * scale + t;
    // Takes the lower-left and upper-right corners and appends two triangles. The uv is a filler,
    // as the flat program ignores it.
    auto bar = [&](glm::vec2 a, glm::vec2 b) {
        const Vertex corners[] = {{a, {0.5f, 0.5f}, colour}, {{b.x, a.y}, {0.5f, 0.5f}, colour},
                                  {b, {0.5f, 0.5f}, colour}, {a, {0.5f, 0.5f}, colour},
                                  {b, {0.5f, 0.5f}, colour}, {{a.x, b.y}, {0.5f, 0.5f}, colour}};
        for (const Vertex& v : corners) batch_.push_back(v);
    };
    // The bars overlap at the corners, which does not show because the colour is opaque.
    bar(lo, {hi.x, lo.y + t});
    bar({lo.x, hi.y - t}, hi);
    bar(lo, {lo.x + t, hi.y});
    bar({hi.x - t, lo.y}, hi);
}

void UiRenderer::disc(glm::vec2 centre, float radius, glm::vec4 colour) {
    // Forty slices of 9 degrees make 120 vertices; at a radius of 100 pixels the straight edges
    // stray about 0.3 pixels from the true circle.
    constexpr int sides = 40;
    for (int i = 0; i < sides; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / sides;
        // The last slice ends at a full turn, which closes the disc.
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / sides;
        const Vertex corners[] = {
            {centre, {0.5f, 0.5f}, colour},
            {centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), {0.5f, 0.5f}, colour},
            {centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), {0.5f, 0.5f}, colour}};
        for (const Vertex& v : corners) batch_.push_back(v);
    }
}

} // namespace qf
