/*
 * Enters the collider types and Rigidbody in the type registry under their names, and records
 * which of them derive from Collider. A new collider type needs both an add and a derives line
 * here.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qf {

void registerPhysicsComponents(TypeRegistry& types) {
    types.add<Collider>("Collider");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
    // These links come after the add calls for the types they name.
    types.derives<BoxCollider, Collider>();
    types.derives<SphereCollider, Collider>();
    types.derives<CapsuleCollider, Collider>();
    types.derives<MeshCollider, Collider>();
    types.add<Rigidbody>("Rigidbody");
}

} // namespace qf
