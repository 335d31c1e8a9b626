#pragma once
// SightHit: one hit of the NPC's sight ray, kept between the senses' steps. A physics hit's
// pointers last only until the end of the frame; this keeps references that read as none once
// what was hit is gone.

#include "platform/core/Describable.h"
#include "platform/physics/RaycastHit.h"

#include <glm/vec3.hpp>

namespace qf {

class Collider;

struct SightHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; ///< m from the eye point

    static SightHit from(const RaycastHit& hit);
    static void describe(TypeInfo<SightHit>& t);
};

} // namespace qf
