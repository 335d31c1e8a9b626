/*
 * Pairs each drawing component class with the text name it is registered under, in the registry
 * the caller passes in.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"

namespace qf {

void registerRenderComponents(TypeRegistry& types) {
    types.add<MeshRenderer>("MeshRenderer");
    types.add<Camera>("Camera");
    types.add<DirectionalLight>("DirectionalLight");
    types.add<Sky>("Sky");
}

} // namespace qf
