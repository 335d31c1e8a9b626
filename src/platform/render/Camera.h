#pragma once
// Camera: a view of the scene from its node (looking along the node's forward, +z, with its up).
// Every live camera draws, in order of `depth`: of the live cameras the deepest draws last, over
// the others (equal depths keep scene order). A camera that clears its colour covers what earlier
// cameras drew, so switching a deeper camera on takes over the screen; one that clears only depth
// draws over them (a weapon view, say).
//
// Without any live camera the renderer views from the main camera object (the first active
// object tagged "MainCamera") with these defaults, and with neither it only clears the screen.
//
//   {"type": "Camera", "fields": {"fieldOfView": 60, "depth": 1, "clearColour": "#2a2f4a"}}

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace qf {

class Engine;
class Node;

enum class CameraClear { Colour, DepthOnly, Nothing };

template <>
struct EnumTraits<CameraClear> {
    static constexpr std::array<EnumEntry<CameraClear>, 3> entries{{{"Colour", CameraClear::Colour},
                                                                    {"DepthOnly", CameraClear::DepthOnly},
                                                                    {"Nothing", CameraClear::Nothing}}};
};

/// What a camera shows, as numbers: enough to draw from, with or without a Camera component.
struct CameraSettings {
    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.05f;    ///< metres
    float farClip = 500.0f;    ///< metres
    CameraClear clear = CameraClear::Colour;
    Colour clearColour{0.16f, 0.15f, 0.27f, 1.0f}; ///< dusk

    /// World to view space for a camera at `node` (view space: +x right, +y up, +z ahead; the
    /// node's scale plays no part).
    static glm::mat4 viewOf(const Node& node);
    /// View to clip space for a screen of `aspect` (width / height), left-handed to match the
    /// view space, depth -1..1.
    glm::mat4 projection(float aspect) const;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.05f;    ///< metres
    float farClip = 500.0f;    ///< metres
    float depth = 0.0f;        ///< deeper cameras draw later, over shallower ones
    CameraClear clearFlags = CameraClear::Colour;
    Colour clearColour = CameraSettings{}.clearColour;

    static void describe(TypeInfo<Camera>& t);

    CameraSettings settings() const;

    /// The live cameras in drawing order: by depth, shallowest first; scene order among equals.
    static std::vector<Camera*> drawOrder(Engine& engine);
};

} // namespace qf
