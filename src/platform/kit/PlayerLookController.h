#pragma once
// PlayerLookController: turns the view from the look input. It sits on the look pivot (the
// camera's parent); yaw turns the player object about the vertical, pitch tilts the pivot, clamped
// to minimumY..maximumY. Recoil kicks add to the view and return to zero on their own. Angles are
// degrees; positive yaw turns right, positive pitch looks up.
//
// The camera's third-person view takes the pivot over: while thirdPerson is set the pivot is left
// alone, and while idleOrbit is also set the player object is not turned either (the camera
// orbits it). Nothing turns while the game is paused.
//
//   look.addRecoil(2.0f, 0.5f); // a shot: 2 degrees up, half a degree right

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/gtc/quaternion.hpp>

namespace qf {

class PlayerInputController;

class PlayerLookController : public Component {
public:
    float sensitivity = 1.0f;         ///< degrees of turn per unit of look input
    float lookScale = 1.0f;           ///< the player's look sensitivity setting, times sensitivity
    bool invertY = false;             ///< the player's setting: pushing the look up tilts the view down
    float minimumY = -85.0f;          ///< lowest pitch, degrees
    float maximumY = 85.0f;           ///< highest pitch, degrees
    float recoilRecoverySpeed = 8.0f; ///< 1/s: recoil shrinks by a factor e^(-speed * seconds)

    /// The player object the yaw turns; found at start (the body controller above this pivot,
    /// else the scene's body controller) when unset. Its input controller feeds the look.
    Ref<SceneObject> playerObj;
    Ref<PlayerInputController> input;

    // State, read and written by the camera.
    float yaw = 0.0f;                                   ///< degrees, without recoil
    float pitch = 0.0f;                                 ///< degrees, without recoil
    float recoilX = 0.0f;                               ///< horizontal recoil, degrees added to yaw
    float recoilY = 0.0f;                               ///< vertical recoil, degrees added to pitch
    float horizontalDelta = 0.0f;                       ///< yaw turned by input this frame, degrees
    glm::quat xQuat{1.0f, 0.0f, 0.0f, 0.0f};            ///< the pitch rotation applied last
    glm::quat yQuat{1.0f, 0.0f, 0.0f, 0.0f};            ///< the yaw rotation applied last
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< base the yaw and pitch turn from
    float playerMovedTime = 0.0f; ///< game time the camera last moved the player (camera's note)
    bool thirdPerson = false;
    bool idleOrbit = false;

    static void describe(TypeInfo<PlayerLookController>& t);

    /// A kick of the view (degrees up and right) that returns to rest at recoilRecoverySpeed.
    void addRecoil(float vertical, float horizontal);

    void onStart() override;
    void onUpdate() override;

private:
    void apply();
};

} // namespace qf
