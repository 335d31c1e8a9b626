#pragma once
// SceneDrawList: what the renderer draws of the 3D scene this frame, worked out without a GPU.
// Views come from the live cameras in drawing order (Camera::drawOrder), or from the main camera
// object when there is none. Items are the live, visible MeshRenderers; with `drawColliders`, an
// object without a MeshRenderer also shows each of its solid, live BoxColliders as a box in a
// colour picked by its layer (a stand-in until a scene has its own meshes). Per view, items
// wholly outside the camera's view are left out; opaque items come first, nearest first (so a software
// rasteriser's early depth test skips what they hide), and see-through ones after them, farthest first.
// With `cullHidden`, items wholly hidden behind the big solid boxes in view (walls, floors: see
// OcclusionBuffer) are left out too, and of a box only the faces that may show are kept. The first live Sky,
// if any, comes along for the renderer.
//
//   SceneDrawList list;
//   list.build(engine, {.drawColliders = true}, aspect);
//   for (const SceneView& view : list.views()) { clear(view); for (auto i : view.order)
//   draw(list.items()[i]); }

#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/Sky.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace qf {

class Engine;
class BoxCollider;
class SceneObject;

struct SceneDrawItem {
    glm::mat4 meshToWorld{1.0f};
    MeshShape shape = MeshShape::Box;
    const MeshRenderer* mesh =
        nullptr; ///< the renderer drawn (inline meshes, capsules); none for collider boxes
    Colour colour{};
    SpriteRef texture;
    float tiling = 0.0f;        ///< metres per repeat of the texture, in world space; 0: mesh coordinates
    bool lit = true;            ///< false: its colour as it is, whatever the light
    glm::vec3 centre{0.0f};     ///< world, for sorting see-through items
    glm::vec3 halfExtent{0.0f}; ///< of the world box around the mesh, for sorting opaque ones
};

struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    CameraSettings settings;
    std::vector<std::uint32_t> order; ///< indices into items(): opaque first, then see-through far to near
    /// Per entry of `order`, for boxes: the faces worth drawing, a bit each in MeshData::box's
    /// order (all six unless `cullHidden` found some hidden).
    std::vector<std::uint8_t> faces;
};

class SceneDrawList {
public:
    struct Options {
        bool drawColliders = false;
        bool cullHidden = false; ///< leave out items hidden behind walls and floors
    };

    void build(Engine& engine, const Options& options, float aspect);

    const std::vector<SceneDrawItem>& items() const { return items_; }
    const std::vector<SceneView>& views() const { return views_; }
    const std::optional<SkySettings>& sky() const { return sky_; }

    /// The stand-in colour of a collider box: by layer, a little lighter or darker per object so
    /// neighbouring walls stay apart; see-through for objects tagged "Glass".
    static Colour colliderColour(const SceneObject& object);

private:
    void collect(SceneObject& object, const Options& options);
    void addCollider(const BoxCollider& box);
    void addView(const glm::mat4& view, glm::vec3 eye, const CameraSettings& settings, float aspect);
    void dropHidden(const glm::mat4& viewProjection, glm::vec3 eye,
                    std::vector<std::pair<float, std::uint32_t>>& solid,
                    std::vector<std::pair<float, std::uint32_t>>& seeThrough);

    std::vector<SceneDrawItem> items_;
    std::vector<SceneView> views_;
    std::vector<std::uint8_t> faces_; ///< per item, for the view being built
    std::optional<SkySettings> sky_;
    bool cullHidden_ = false;
    OcclusionBuffer occlusion_{160, 90};
};

} // namespace qf
