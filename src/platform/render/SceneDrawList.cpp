/*
 * Gathers the drawable items once per build, then turns them into one sorted list of indices per
 * view. collect gives each item a world matrix and a world box; addView tests the boxes against
 * the frustum, splits what is left into opaque and see-through, and sorts each group by its own
 * key. With culling on, dropHidden thins both groups using the occlusion picture and the face
 * bits, which are shared members refilled for each view.
 */
#include "platform/render/SceneDrawList.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace qf {

namespace {

Colour layerColour(int layer) {
    switch (layer) {
    case 10: // walls: plaster
        return {0.82f, 0.78f, 0.70f, 1.0f};
    case 11: // furniture, hedges, bushes
        return {0.42f, 0.52f, 0.30f, 1.0f};
    case 13: // doors and the gate
        return {0.55f, 0.33f, 0.22f, 1.0f};
    case 20: // floors, lawn, ramps
        return {0.36f, 0.50f, 0.32f, 1.0f};
    default:
        return {0.62f, 0.60f, 0.66f, 1.0f};
    }
}

// The box around a unit mesh (the unit cube's corners) once placed by `m`: half its size.
glm::vec3 halfExtentOf(const glm::mat4& m) {
    glm::vec3 half{0.0f};
    // Summing the absolute columns gives the upright box around a turned one: a 2 by 2 square
    // turned 45 degrees has half size 0.707 + 0.707 = 1.414.
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(glm::vec3(m[axis])) * 0.5f;
    return half;
}

// From `eye` to the nearest point of an item's world box (0 inside it).
float gapTo(const SceneDrawItem& item, glm::vec3 eye) {
    glm::vec3 outside = glm::max(glm::abs(eye - item.centre) - item.halfExtent, glm::vec3(0.0f));
    // The squared distance, which sorts the same without a root: 3 from the centre with half size
    // 1 gives 2, returned as 4.
    return glm::dot(outside, outside);
}

// The six planes of a view's frustum (x y z inward normal, w offset), from its view-projection.
std::array<glm::vec4, 6> frustumOf(const glm::mat4& viewProjection) {
    glm::mat4 t = glm::transpose(viewProjection); // rows as columns
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool outside(const std::array<glm::vec4, 6>& planes, const SceneDrawItem& item) {
    for (const glm::vec4& p : planes) {
        glm::vec3 n(p);
        // How far the box extends along the normal. The planes are not normalised, but reach and
        // the centre's distance grow by the same factor, so the sign holds.
        float reach = glm::dot(item.halfExtent, glm::abs(n));
        if (glm::dot(n, item.centre) + p.w + reach < 0.0f) return true;
    }
    // A box beyond a corner of the frustum can still pass all six planes; it is then kept, which
    // costs time but loses nothing.
    return false;
}

// FNV-1a: a stable small variation per object, the same on every run.
std::uint32_t nameHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr std::uint8_t allFaces = 0x3F;

// Big enough to hide much behind it: an opaque box at least half a metre across in two directions
// (a wall, the lintel over a door, a floor, a sofa), not a chair leg.
bool isOccluder(const SceneDrawItem& item) {
    if (item.shape != MeshShape::Box || item.colour.a < 1.0f) return false;
    int wide = 0;
    // Column lengths are the world edge lengths of the unit cube. A 4 by 3 by 0.2 wall scores two
    // and passes; a 0.1 by 0.8 by 0.1 leg scores one.
    for (int axis = 0; axis < 3; ++axis) wide += glm::length(glm::vec3(item.meshToWorld[axis])) >= 0.5f;
    return wide >= 2;
}

} // namespace

Colour SceneDrawList::colliderColour(const SceneObject& object) {
    if (object.compareTag("Glass")) return {0.65f, 0.82f, 0.95f, 0.35f};
    Colour c = layerColour(object.layer());
    // The remainder runs from 0 to 255, so the shade runs from 0.88 to 1.12.
    float shade = 0.88f + 0.24f * static_cast<float>(nameHash(object.path()) % 256u) / 255.0f;
    auto scaled = [&](float v) { return std::min(v * shade, 1.0f); };
    return {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

void SceneDrawList::build(Engine& engine, const Options& options, float aspect) {
    items_.clear();
    views_.clear();
    sky_ = Sky::current(engine);
    cullHidden_ = options.cullHidden;
    // Items must be complete before the first view, since addView stores indices into them.
    engine.forEachObject([&](SceneObject& o) { collect(o, options); }, false);
    std::vector<Camera*> cameras = Camera::drawOrder(engine);
    for (Camera* c : cameras)
        addView(CameraSettings::viewOf(c->node()), c->node().position(), c->settings(), aspect);
    if (cameras.empty()) {
        if (SceneObject* main = engine.mainCamera())
            addView(CameraSettings::viewOf(main->node()), main->node().position(), {}, aspect);
    }
}

void SceneDrawList::collect(SceneObject& object, const Options& options) {
    bool hasRenderer = false;
    for (const auto& c : object.components()) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
        if (!mesh) continue;
        // Set before the live and visible tests, so hiding a renderer does not bring up its
        // collider boxes instead.
        hasRenderer = true;
        if (!mesh->isLive() || !mesh->visible) continue;
        glm::mat4 m = mesh->meshToWorld();
        glm::vec3 half = halfExtentOf(m);
        // A capsule's matrix leaves size out, so it is put back here for the box. The height is at
        // least the diameter: size x 1 and y 0.5 give a box 1 high.
        if (mesh->primitive == MeshShape::Capsule)
            half = halfExtentOf(
                glm::scale(m, {mesh->size.x, std::max(mesh->size.x, mesh->size.y), mesh->size.x}));
        items_.push_back({m, mesh->primitive, mesh, mesh->colour, mesh->texture, mesh->tiling, mesh->lit,
                          glm::vec3(m[3]), half});
    }
    if (hasRenderer || !options.drawColliders) return;
    for (const auto& c : object.components()) {
        const auto* box = dynamic_cast<const BoxCollider*>(c.get());
        if (box && box->isLive() && !box->isTrigger()) addCollider(*box);
    }
}

void SceneDrawList::addCollider(const BoxCollider& box) {
    glm::mat4 m = glm::scale(glm::translate(box.node().localToWorld(), box.center()), box.size());
    items_.push_back({.meshToWorld = m,
                      .shape = MeshShape::Box,
                      .colour = colliderColour(box.object()),
                      .centre = glm::vec3(m[3]),
                      .halfExtent = halfExtentOf(m)});
}

void SceneDrawList::addView(const glm::mat4& view, glm::vec3 eye, const CameraSettings& settings,
                            float aspect) {
    SceneView v{view, settings.projection(aspect), eye, settings, {}};
    const auto frustum = frustumOf(v.projection * v.view);
    std::vector<std::pair<float, std::uint32_t>> solid, seeThrough;
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const SceneDrawItem& item = items_[i];
        if (outside(frustum, item)) continue;
        if (item.colour.a < 1.0f) {
            glm::vec3 d = item.centre - eye;
            seeThrough.emplace_back(glm::dot(d, d), i);
        } else {
            // Measured to the box, not its centre, so a wide floor underfoot sorts as near even
            // when its middle is far off.
            solid.emplace_back(gapTo(item, eye), i);
        }
    }
    std::stable_sort(solid.begin(), solid.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Starts from all faces, so bits found for the previous view do not carry over.
    faces_.assign(items_.size(), allFaces);
    if (cullHidden_) dropHidden(v.projection * v.view, eye, solid, seeThrough);
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [gap, i] : solid) v.order.push_back(i);
    for (const auto& [distance, i] : seeThrough) v.order.push_back(i);
    // Read after sorting, to keep faces in step with order.
    for (std::uint32_t i : v.order) v.faces.push_back(faces_[i]);
    views_.push_back(std::move(v));
}

void SceneDrawList::dropHidden(const glm::mat4& viewProjection, glm::vec3 eye,
                               std::vector<std::pair<float, std::uint32_t>>& solid,
                               std::vector<std::pair<float, std::uint32_t>>& seeThrough) {
    occlusion_.reset(viewProjection, eye);
    // All occluders go in before anything is tested; otherwise an item could be kept because the
    // wall hiding it came later.
    for (const auto& [gap, i] : solid)
        if (isOccluder(items_[i])) occlusion_.addBox(items_[i].meshToWorld);
    auto hidden = [&](const std::pair<float, std::uint32_t>& entry) {
        const SceneDrawItem& item = items_[entry.second];
        // Other shapes are tested by their world box and keep all their face bits.
        if (item.shape != MeshShape::Box) return !occlusion_.mayBeSeen(item.centre, item.halfExtent);
        faces_[entry.second] = occlusion_.seenFaces(item.meshToWorld);
        return faces_[entry.second] == 0;
    };
    // Erasing keeps the order of the rest, so the earlier sort of solid still holds.
    std::erase_if(solid, hidden);
    std::erase_if(seeThrough, hidden);
}

} // namespace qf
