#include "app/Registration.h"

#include "platform/core/TypeRegistry.h"

namespace qf {

void registerAllComponents(TypeRegistry& types) {
    // Game folders add their registerXxxComponents(types) calls here.
    (void)types;
}

} // namespace qf
