#include "app/desktop/SceneRenderer.h"

#include "app/desktop/Gl.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <vector>

namespace qf {

namespace {

const char* meshVertex = R"(#version 330 core
in vec3 position;
in vec3 normal;
in vec2 uv;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec3 lightDirection;
uniform vec3 lightColour;
uniform vec3 ambient;
uniform vec3 eye;
uniform float fogDensity;
out vec3 light;
out float fog;
out vec2 texCoord;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    vec3 toEye = eye - world.xyz;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, -lightDirection), 0.0);
    light = ambient * (0.7 + 0.3 * n.y) + lightColour * diffuse;
    fog = 1.0 - exp(-fogDensity * length(toEye));
    texCoord = uv;
    gl_Position = viewProjection * world;
}
)";

const char* meshFragment = R"(#version 330 core
in vec3 light;
in float fog;
in vec2 texCoord;
uniform vec4 colour;
uniform vec3 fogColour;
uniform int textured;
uniform sampler2D image;
out vec4 fragment;
void main() {
    vec4 base = colour;
    if (textured != 0) base *= texture(image, texCoord);
    fragment = vec4(mix(base.rgb * light, fogColour, fog), base.a);
}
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

constexpr float fogDensity = 0.012f; ///< per metre: a dusk haze, half-way at about 60 m

glm::vec3 rgb(const Colour& c) {
    return {c.r, c.g, c.b};
}

} // namespace

std::variant<std::unique_ptr<SceneRenderer>, std::string>
SceneRenderer::make(const std::filesystem::path& assetsDir, Log& log) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(assetsDir, log));
    auto mesh = ShaderProgram::build(meshVertex, meshFragment, {"position", "normal", "uv"});
    if (auto* error = std::get_if<std::string>(&mesh)) return *error;
    r->meshProgram_ = std::move(std::get<0>(mesh));
    auto line = ShaderProgram::build(lineVertex, lineFragment, {"position", "colour"});
    if (auto* error = std::get_if<std::string>(&line)) return *error;
    r->lineProgram_ = std::move(std::get<0>(line));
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
    if (s.clear == CameraClear::Colour) {
        gl().clearColor(s.clearColour.r, s.clearColour.g, s.clearColour.b, 1.0f);
        gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (s.clear == CameraClear::DepthOnly) {
        gl().clear(GL_DEPTH_BUFFER_BIT);
    }
    ShaderProgram& p = *meshProgram_;
    p.use();
    p.set("viewProjection", view.projection * view.view);
    p.set("lightDirection", light.direction);
    p.set("lightColour", rgb(light.colour) * light.intensity);
    p.set("ambient", rgb(light.ambient));
    p.set("eye", view.eye);
    p.set("fogColour", rgb(s.clearColour));
    p.set("fogDensity", fogDensity);
    p.set("image", 0);
    gl().activeTexture(GL_TEXTURE0);
    bool blending = false;
    gl().disable(GL_BLEND);
    gl().depthMask(GL_TRUE);
    for (std::uint32_t index : view.order) {
        const SceneDrawItem& item = list.items()[index];
        if (item.colour.a < 1.0f && !blending) {
            // The rest are see-through, sorted far to near.
            blending = true;
            gl().enable(GL_BLEND);
            gl().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl().depthMask(GL_FALSE);
        }
        drawItem(item);
    }
}

void SceneRenderer::drawItem(const SceneDrawItem& item) {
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
    ShaderProgram& p = *meshProgram_;
    p.set("model", item.meshToWorld);
    p.set("normalMatrix", glm::inverseTranspose(glm::mat3(item.meshToWorld)));
    p.set("colour", glm::vec4(item.colour.r, item.colour.g, item.colour.b, item.colour.a));
    unsigned texture = textures_.get(item.texture.path);
    p.set("textured", texture ? 1 : 0);
    if (texture) gl().bindTexture(GL_TEXTURE_2D, texture);
    meshes_.meshFor(item).draw();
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
