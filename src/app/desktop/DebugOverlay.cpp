/*
 * Draws the navigation mesh over the scene and turns recorded debug shapes into plain lines.
 * make() builds the shader and the vertex layout, upload() fills one buffer with the surface
 * followed by its edges, and drawMesh() refills that buffer only when the mesh or its revision
 * differs from what was uploaded. lines() is separate and touches no GL state. The rest needs a
 * current GL context, the destructor included once make() has succeeded.
 */
#include "app/desktop/DebugOverlay.h"

#include "app/desktop/Gl.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/DebugDraw.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace qf {

namespace {

const char* overlayVertex = R"(#version 330 core
in vec3 position;
in vec4 colour;
uniform mat4 viewProjection;
out vec4 overlayColour;
void main() {
    overlayColour = colour;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* overlayFragment = R"(#version 330 core
in vec4 overlayColour;
out vec4 fragment;
void main() { fragment = overlayColour; }
)";

// Three floats of position and four of colour; push() writes them in the order that make()
// describes to GL.
constexpr float floatsPerVertex = 7;
constexpr float lift = 0.02f; ///< metres above the surface, so the floor does not hide it
constexpr float walkFill[4] = {0.1f, 0.85f, 0.35f, 0.35f};
constexpr float doorFill[4] = {0.2f, 0.45f, 1.0f, 0.45f};
constexpr float edge[4] = {0.05f, 0.35f, 0.15f, 0.8f};
constexpr int circleSegments = 16;

// Appends one vertex, raised by `lift`. `colour` must point to four floats.
void push(std::vector<float>& out, const glm::vec3& p, const float* colour) {
    out.insert(out.end(), {p.x, p.y + lift, p.z, colour[0], colour[1], colour[2], colour[3]});
}

DebugLine lineOf(const glm::vec3& a, const glm::vec3& b, const Colour& c) {
    return {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.r, c.g, c.b, c.a}};
}

} // namespace

std::variant<std::unique_ptr<DebugOverlay>, std::string> DebugOverlay::make() {
    std::unique_ptr<DebugOverlay> o(new DebugOverlay());
    auto program = ShaderProgram::build(overlayVertex, overlayFragment, {"position", "colour"});
    // Nothing has been created in GL yet, so the destructor finds both handles zero and deletes
    // nothing.
    if (auto* error = std::get_if<std::string>(&program)) return *error;
    o->program_ = std::move(std::get<0>(program));
    gl().genVertexArrays(1, &o->vao_);
    gl().bindVertexArray(o->vao_);
    gl().genBuffers(1, &o->vbo_);
    // The buffer has to be bound before the attribute pointers are set, because each pointer
    // records the buffer bound at that moment.
    gl().bindBuffer(GL_ARRAY_BUFFER, o->vbo_);
    gl().enableVertexAttribArray(0);
    gl().enableVertexAttribArray(1);
    const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    gl().vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Colour starts after the three position floats, 12 bytes into each 28-byte vertex.
    gl().vertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl().bindVertexArray(0);
    return o;
}

DebugOverlay::~DebugOverlay() {
    if (vbo_) gl().deleteBuffers(1, &vbo_);
    if (vao_) gl().deleteVertexArrays(1, &vao_);
}

void DebugOverlay::lines(const DebugDraw& draw, std::vector<DebugLine>& out) {
    out.clear();
    for (const DebugLineShape& l : draw.lines()) out.push_back(lineOf(l.from, l.to, l.colour));
    for (const DebugSphereShape& s : draw.spheres()) {
        // Three great circles, one about each axis.
        for (int axis = 0; axis < 3; ++axis) {
            // The circle lies in the two axes other than `axis`: for axis 0 the cosine goes to y
            // and the sine to z. Point 16 is a full turn and closes the circle on point 0.
            auto at = [&](int i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) / circleSegments;
                glm::vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * s.radius;
                p[(axis + 2) % 3] = std::sin(a) * s.radius;
                return s.center + p;
            };
            for (int i = 0; i < circleSegments; ++i) out.push_back(lineOf(at(i), at(i + 1), s.colour));
        }
    }
}

void DebugOverlay::upload(const Engine& engine) {
    const auto* nav = engine.findService<NavigationWorld>();
    std::vector<NavTriangle> triangles;
    if (nav) nav->triangles(triangles);
    std::vector<float> data;
    // Each triangle takes 3 surface vertices and 6 for its edges, so 9 vertices of 7 floats, 63 in
    // all.
    data.reserve(triangles.size() * 9 * static_cast<std::size_t>(floatsPerVertex));
    for (const NavTriangle& t : triangles)
        for (const glm::vec3& p : t.corners) push(data, p, t.door ? doorFill : walkFill);
    // Edges go in a second pass, after the whole surface, so that each kind is one unbroken range
    // for a single draw call. An edge shared by two triangles is stored twice.
    for (const NavTriangle& t : triangles)
        for (int i = 0; i < 3; ++i) {
            push(data, t.corners[static_cast<std::size_t>(i)], edge);
            push(data, t.corners[static_cast<std::size_t>((i + 1) % 3)], edge);
        }
    // Two triangles give 6 surface vertices and 12 edge vertices, and the lines then start at
    // vertex 6.
    triangleVertices_ = static_cast<int>(triangles.size() * 3);
    edgeVertices_ = static_cast<int>(triangles.size() * 6);
    gl().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl().bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                    GL_STATIC_DRAW);
    // Remembered even for an empty mesh, so drawMesh() does not upload it again every frame.
    uploaded_ = nav ? nav->mesh().revision() : 0;
    uploadedFrom_ = nav;
}

void DebugOverlay::drawMesh(const Engine& engine, const glm::mat4& viewProjection) {
    const auto* nav = engine.findService<NavigationWorld>();
    if (!nav) return;
    // The pointer is compared as well as the revision, since another level's mesh may carry the
    // same revision number.
    if (nav != uploadedFrom_ || nav->mesh().revision() != uploaded_) upload(engine);
    if (triangleVertices_ == 0) return;
    program_->use();
    program_->set("viewProjection", viewProjection);
    gl().enable(GL_BLEND);
    gl().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl().enable(GL_DEPTH_TEST);
    // Tests against the scene's depth without writing any, so the translucent surface does not
    // block what is drawn after it. Writing is turned on again below because the mask also governs
    // clearing the depth buffer.
    gl().depthMask(GL_FALSE);
    gl().disable(GL_CULL_FACE);
    gl().bindVertexArray(vao_);
    gl().drawArrays(GL_TRIANGLES, 0, triangleVertices_);
    gl().drawArrays(GL_LINES, triangleVertices_, edgeVertices_);
    gl().bindVertexArray(0);
    gl().depthMask(GL_TRUE);
    gl().disable(GL_BLEND);
}

} // namespace qf
