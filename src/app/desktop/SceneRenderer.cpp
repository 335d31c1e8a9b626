#include "app/desktop/SceneRenderer.h"

#include "app/desktop/Gl.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <vector>

namespace qf {

namespace {

// Lit per corner: the sun, the sky's light from above blended with the ground's from below, and
// the sides of a box a little darker toward its foot (light that reaches the bottom of a wall
// less). A texture repeats by world position along the face's main axis when `tiling` is set.
const char* meshVertex = R"(
in vec3 position;
in vec3 normal;
in vec2 uv;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec3 lightDirection;
uniform vec3 lightColour;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 eye;
uniform float tiling;
uniform float footShade;
uniform float unlit;
out vec3 light;
out vec2 texCoord;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    vec3 toEye = eye - world.xyz;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, -lightDirection), 0.0);
    vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
    float foot = 1.0 - footShade * (1.0 - abs(n.y)) * (0.5 - clamp(position.y, -0.5, 0.5));
    light = mix((ambient + lightColour * diffuse) * foot, vec3(1.0), unlit);
    vec3 a = abs(n);
    vec2 across = a.x >= a.y && a.x >= a.z ? world.zy : (a.y >= a.z ? world.xz : world.xy);
    texCoord = tiling > 0.0 ? across / tiling : uv;
    gl_Position = viewProjection * world;
}
)";

// Haze per pixel, by depth (gl_FragCoord.w is 1 / view depth, which the rasteriser has at hand):
// the floors and the lawn are a few big faces, whose corners are far away even where the face
// passes under the eye, so a haze worked out per corner would cloud the ground at one's feet.
const char* meshFragment = R"(
in vec3 light;
in vec2 texCoord;
uniform vec4 colour;
uniform vec3 fogColour;
uniform float fogDensity;
uniform sampler2D image;
out vec4 fragment;
void main() {
    vec4 base = colour;
#ifdef TEXTURED
    base *= texture(image, texCoord);
#endif
    float fog = 1.0 - exp2(-fogDensity / gl_FragCoord.w);
    fragment = vec4(mix(base.rgb * light, fogColour, fog), base.a);
}
)";

// The sky: a grid over the whole screen at the far plane, drawn after the solid items so only
// the pixels they left are painted. Its colour is worked out per corner of the grid (the view ray
// is linear across the screen; its height picks the colour, and a glow marks where the light
// comes from), so each sky pixel costs no more than a flat colour.
constexpr int skyColumns = 16;
constexpr int skyRows = 24;

const char* skyVertex = R"(
uniform mat3 cameraToWorld;
uniform vec2 tanHalfView;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 below;
uniform vec3 towardLight;
uniform vec3 glowColour;
out vec3 skyColour;
const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % COLUMNS, cell / COLUMNS) + corners[gl_VertexID % 6];
    vec2 p = vec2(at) / vec2(COLUMNS, ROWS) * 2.0 - 1.0;
    vec3 d = normalize(cameraToWorld * vec3(p * tanHalfView, 1.0));
    float up = clamp(d.y, 0.0, 1.0);
    float rise = 1.0 - (1.0 - up) * (1.0 - up) * (1.0 - up);
    vec3 c = d.y >= 0.0 ? mix(horizon, zenith, rise) : mix(horizon, below, clamp(-d.y * 5.0, 0.0, 1.0));
    float s = max(dot(d, towardLight), 0.0);
    float s4 = s * s * s * s;
    float s16 = s4 * s4 * s4 * s4;
    skyColour = c + glowColour * (0.35 * s4 + 0.6 * s16 * s16);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* skyFragment = R"(
in vec3 skyColour;
out vec4 fragment;
void main() { fragment = vec4(skyColour, 1.0); }
)";

const char* lineVertex = R"(#version 330 core
in vec3 position;
in vec4 colour;
uniform mat4 viewProjection;
out vec4 lineColour;
void main() {
    lineColour = colour;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* lineFragment = R"(#version 330 core
in vec4 lineColour;
out vec4 fragment;
void main() { fragment = lineColour; }
)";

constexpr float fogDensity = 0.012f; ///< per metre without a Sky: a dusk haze, half-way at about 60 m
constexpr float log2e = 1.4426950f;  ///< exp(-k d) = exp2(-k log2(e) d)

constexpr std::uint8_t allFaces = 0x3F; ///< SceneView::faces: a whole box

constexpr float boxFootShade = 0.28f; ///< how much darker a box's sides are at its foot than at its top

std::string withHeader(const char* source, bool textured) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") + source;
}

glm::vec3 rgb(const Colour& c) {
    return {c.r, c.g, c.b};
}

} // namespace

std::variant<std::unique_ptr<SceneRenderer>, std::string>
SceneRenderer::make(const std::filesystem::path& assetsDir, Log& log) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(assetsDir, log));
    const std::vector<std::string> meshAttributes{"position", "normal", "uv"};
    for (bool textured : {false, true}) {
        std::string vertex = withHeader(meshVertex, textured), fragment = withHeader(meshFragment, textured);
        auto mesh = ShaderProgram::build(vertex.c_str(), fragment.c_str(), meshAttributes);
        if (auto* error = std::get_if<std::string>(&mesh)) return *error;
        (textured ? r->texturedProgram_ : r->plainProgram_) = std::move(std::get<0>(mesh));
    }
    const std::string grid =
        "#define COLUMNS " + std::to_string(skyColumns) + "\n#define ROWS " + std::to_string(skyRows) + "\n";
    std::string skyV = withHeader((grid + skyVertex).c_str(), false), skyF = withHeader(skyFragment, false);
    auto sky = ShaderProgram::build(skyV.c_str(), skyF.c_str(), {});
    if (auto* error = std::get_if<std::string>(&sky)) return *error;
    r->skyProgram_ = std::move(std::get<0>(sky));
    auto line = ShaderProgram::build(lineVertex, lineFragment, {"position", "colour"});
    if (auto* error = std::get_if<std::string>(&line)) return *error;
    r->lineProgram_ = std::move(std::get<0>(line));
    gl().genVertexArrays(1, &r->skyVao_); // the sky's grid comes from gl_VertexID alone
    gl().genVertexArrays(1, &r->lineVao_);
    gl().bindVertexArray(r->lineVao_);
    gl().genBuffers(1, &r->lineVbo_);
    gl().bindBuffer(GL_ARRAY_BUFFER, r->lineVbo_);
    gl().enableVertexAttribArray(0);
    gl().enableVertexAttribArray(1);
    gl().vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    gl().vertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                             reinterpret_cast<void*>(3 * sizeof(float)));
    gl().bindVertexArray(0);
    return r;
}

SceneRenderer::~SceneRenderer() {
    if (lineVbo_) gl().deleteBuffers(1, &lineVbo_);
    if (lineVao_) gl().deleteVertexArrays(1, &lineVao_);
    if (skyVao_) gl().deleteVertexArrays(1, &skyVao_);
}

void SceneRenderer::draw(const SceneDrawList& list, const LightSettings& light,
                         std::span<const DebugLine> lines) {
    gl().enable(GL_DEPTH_TEST);
    gl().depthFunc(GL_LEQUAL);
    if (list.views().empty()) {
        const Colour c = CameraSettings{}.clearColour;
        gl().clearColor(c.r, c.g, c.b, 1.0f);
        gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const SceneView& view : list.views()) drawView(list, view, light);
    if (!lines.empty() && !list.views().empty()) drawLines(list.views().back(), lines);
    gl().depthMask(GL_TRUE);
    gl().disable(GL_BLEND);
    gl().disable(GL_DEPTH_TEST);
    gl().disable(GL_CULL_FACE);
    if (++frames_ % 120 == 0) meshes_.dropUnused();
}

void SceneRenderer::drawView(const SceneDrawList& list, const SceneView& view, const LightSettings& light) {
    const CameraSettings& s = view.settings;
    // A view that clears to the sky paints it after its solid items, over what they left.
    const bool sky = s.clear == CameraClear::Colour && list.sky().has_value();
    if (sky) {
        gl().clear(GL_DEPTH_BUFFER_BIT);
    } else if (s.clear == CameraClear::Colour) {
        gl().clearColor(s.clearColour.r, s.clearColour.g, s.clearColour.b, 1.0f);
        gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (s.clear == CameraClear::DepthOnly) {
        gl().clear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::vec3 haze = list.sky() ? rgb(list.sky()->horizon) : rgb(s.clearColour);
    const float density = (list.sky() ? list.sky()->fogDensity : fogDensity) * log2e;
    for (ShaderProgram* p : {plainProgram_.get(), texturedProgram_.get()}) {
        p->use();
        p->set("viewProjection", view.projection * view.view);
        p->set("lightDirection", light.direction);
        p->set("lightColour", rgb(light.colour) * light.intensity);
        p->set("skyAmbient", rgb(light.ambient));
        p->set("groundAmbient", rgb(light.groundAmbient));
        p->set("eye", view.eye);
        p->set("fogColour", haze);
        p->set("fogDensity", density);
        p->set("image", 0);
    }
    current_ = nullptr;
    boundTexture_ = 0;
    gl().activeTexture(GL_TEXTURE0);
    bool blending = false;
    gl().disable(GL_BLEND);
    gl().depthMask(GL_TRUE);
    for (std::size_t at = 0; at < view.order.size(); ++at) {
        const SceneDrawItem& item = list.items()[view.order[at]];
        if (item.colour.a < 1.0f && !blending) {
            if (sky) drawSky(view, *list.sky(), light);
            // The rest are see-through, sorted far to near.
            blending = true;
            gl().enable(GL_BLEND);
            gl().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl().depthMask(GL_FALSE);
        }
        drawItem(item, at < view.faces.size() ? view.faces[at] : allFaces);
    }
    if (sky && !blending) drawSky(view, *list.sky(), light);
}

void SceneRenderer::drawSky(const SceneView& view, const SkySettings& sky, const LightSettings& light) {
    ShaderProgram& p = *skyProgram_;
    p.use();
    current_ = nullptr;
    // The camera's turn: the inverse (the transpose) of the view's rotation; the view has no scale.
    p.set("cameraToWorld", glm::transpose(glm::mat3(view.view)));
    p.set("tanHalfView", glm::vec2(1.0f / view.projection[0][0], 1.0f / view.projection[1][1]));
    p.set("zenith", rgb(sky.zenith));
    p.set("horizon", rgb(sky.horizon));
    p.set("below", rgb(sky.below));
    p.set("towardLight", -light.direction);
    p.set("glowColour", rgb(light.colour) * (0.5f * light.intensity));
    gl().disable(GL_CULL_FACE);
    gl().depthMask(GL_FALSE);
    gl().bindVertexArray(skyVao_);
    gl().drawArrays(GL_TRIANGLES, 0, skyColumns * skyRows * 6);
    gl().depthMask(GL_TRUE);
}

void SceneRenderer::drawItem(const SceneDrawItem& item, std::uint8_t faces) {
    // Closed shapes hide their far side: skip it (half the pixels of a box). A mirroring scale
    // turns the winding round. Planes and inline meshes show both sides.
    bool closed =
        item.shape == MeshShape::Box || item.shape == MeshShape::Sphere || item.shape == MeshShape::Capsule;
    if (closed) {
        gl().enable(GL_CULL_FACE);
        gl().frontFace(glm::determinant(glm::mat3(item.meshToWorld)) < 0.0f ? GL_CCW : GL_CW);
    } else {
        gl().disable(GL_CULL_FACE);
    }
    unsigned texture = textures_.get(item.texture.path);
    ShaderProgram* p = texture ? texturedProgram_.get() : plainProgram_.get();
    if (p != current_) {
        p->use();
        current_ = p;
    }
    if (texture && texture != boundTexture_) {
        gl().bindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    p->set("model", item.meshToWorld);
    p->set("normalMatrix", glm::inverseTranspose(glm::mat3(item.meshToWorld)));
    p->set("colour", glm::vec4(item.colour.r, item.colour.g, item.colour.b, item.colour.a));
    p->set("tiling", texture ? item.tiling : 0.0f);
    p->set("footShade", item.shape == MeshShape::Box ? boxFootShade : 0.0f);
    p->set("unlit", item.lit ? 0.0f : 1.0f);
    const GpuMesh& mesh = meshes_.meshFor(item);
    if (item.shape != MeshShape::Box || faces == allFaces) {
        mesh.draw();
        return;
    }
    // The faces that may show, in runs of neighbours (six indices a face).
    for (int face = 0; face < 6;) {
        if (!(faces & (1u << face))) {
            ++face;
            continue;
        }
        int end = face;
        while (end < 6 && (faces & (1u << end))) ++end;
        mesh.draw(face * 6, (end - face) * 6);
        face = end;
    }
}

void SceneRenderer::drawLines(const SceneView& view, std::span<const DebugLine> lines) {
    std::vector<float> data;
    data.reserve(lines.size() * 14);
    for (const DebugLine& l : lines) {
        for (const float* end : {l.from, l.to}) {
            for (int i = 0; i < 3; ++i) data.push_back(end[i]);
            for (float c : l.colour) data.push_back(c);
        }
    }
    lineProgram_->use();
    lineProgram_->set("viewProjection", view.projection * view.view);
    gl().enable(GL_BLEND);
    gl().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl().disable(GL_DEPTH_TEST); // debug lines show through walls
    gl().disable(GL_CULL_FACE);
    gl().bindVertexArray(lineVao_);
    gl().bindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    gl().bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                    GL_STREAM_DRAW);
    gl().drawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    gl().bindVertexArray(0);
}

} // namespace qf
