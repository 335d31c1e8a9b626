/*
 * Finds the ground material for an object by climbing its parents from the object itself.
 */
#include "platform/kit/GroundSurface.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace qf {

void GroundSurface::describe(TypeInfo<GroundSurface>& t) {
    t.field("kind", &GroundSurface::kind);
}

const GroundSurface* GroundSurface::of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const auto* surface = o->component<GroundSurface>();
        // A disabled surface does not end the climb; a parent's may still count.
        if (surface && surface->enabled()) return surface;
    }
    return nullptr;
}

} // namespace qf
