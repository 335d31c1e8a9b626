/*
 * Converts a physics hit by aggregate initialisation, so the values in from() must stay in the
 * order in which SightHit declares its members.
 */
#include "npc/SightHit.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"

namespace qf {

SightHit SightHit::from(const RaycastHit& hit) {
    return {hit.collider, hit.object, hit.point, hit.normal, hit.distance};
}

void SightHit::describe(TypeInfo<SightHit>& t) {
    t.field("collider", &SightHit::collider).field("object", &SightHit::object);
    t.field("point", &SightHit::point).field("normal", &SightHit::normal);
    t.field("distance", &SightHit::distance);
}

} // namespace qf
