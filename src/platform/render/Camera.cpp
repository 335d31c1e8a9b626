/*
 * Turns camera fields into matrices and lists the live cameras in drawing order. settings() copies
 * a component's fields into a CameraSettings, whose viewOf() and projection() work without any
 * component.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace qf {

void Camera::describe(TypeInfo<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("clearColour", &Camera::clearColour);
}

CameraSettings Camera::settings() const {
    return {fieldOfView, nearClip, farClip, clearFlags, clearColour};
}

// The node's transform is rebuilt from rotation and position alone, so its inverse carries no
// scale.
glm::mat4 CameraSettings::viewOf(const Node& node) {
    glm::mat4 world = glm::mat4_cast(node.rotation());
    world[3] = glm::vec4(node.position(), 1.0f);
    return glm::inverse(world);
}

glm::mat4 CameraSettings::projection(float aspect) const {
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    float nearPlane = std::max(nearClip, 1e-4f);
    // The far plane is kept beyond the near one, or the projection would divide by zero: a near of
    // 0.05 with a far of 0.01 gives a far of 0.05005.
    float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

std::vector<Camera*> Camera::drawOrder(Engine& engine) {
    std::vector<Camera*> cameras;
    for (Camera* c : engine.findComponents<Camera>())
        if (c->isLive()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace qf
