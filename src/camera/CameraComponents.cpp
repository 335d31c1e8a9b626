/*
 * Adds CameraControl to the type registry under the name "CameraControl".
 */
#include "camera/CameraComponents.h"

#include "camera/CameraControl.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

void registerCameraComponents(TypeRegistry& types) {
    types.add<CameraControl>("CameraControl");
}

} // namespace qf
