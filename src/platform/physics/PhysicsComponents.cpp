#include "platform/physics/PhysicsComponents.h"

namespace qf {

void registerPhysicsComponents(TypeRegistry&) {}

} // namespace qf
