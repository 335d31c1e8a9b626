/*
 * Ties the names "NavAgent" and "NavArea" to their component classes in the registry it is handed.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavArea.h"

namespace qf {

void registerNavigationComponents(TypeRegistry& types) {
    types.add<NavAgent>("NavAgent");
    types.add<NavArea>("NavArea");
}

} // namespace qf
