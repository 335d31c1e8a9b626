#pragma once
// CameraControl: the player's camera, on the main camera object of the player rig, and the hub
// through which other parts reach the rig (`playerObj`, `weaponObj`). Once a frame, after the body
// and the look have moved, it follows the player's body with smoothing, adds the eye height, head
// bob, lean and roll tilt from the kit, and passes a short landing dip to the weapon. It also
// carries an optional third-person view: a tap of "Toggle View" swaps views, holding it orbits
// the camera around the player, "Mouse Scroll Wheel" zooms while held, and a sphere cast keeps
// scenery out from between the camera and the player. docs/camera.md describes the rig it expects:
//
//   Player (vitals, body, input, aim and bob)
//     CameraRig = the look pivot (look controller, camera animation carrier)
//       MainCamera (CameraControl, tag "MainCamera")
//     HandRig = handRig, optional: what the player holds
//       WeaponHolder (weapon sway, weapon set) = the vitals' weaponObj
//       HandAnchor (where carried items hang)
//
// The hand rig takes the camera's pose in first person; in third person, where the camera orbits
// metres behind, it stays at the player's eye and only turns with the view, so that what the
// player holds (and throws) stays with him. Without one, the holder hangs under the camera.
//
// Nothing moves while the game is paused; only the landing dip's step runs every frame. The
// update allocates nothing. Field names are the design's, letter for letter.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/physics/RaycastHit.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qf {

class AimAndBob;
class AnimationStateSource;
class CameraAnimationCarrier;
class PlayerBodyController;
class PlayerInputController;
class PlayerLookController;
class PlayerVitals;
class PlayerWeapons;
class ThirdPersonModel;
class WeaponBehaviour;
class WeaponSway;
class WorldRecentring;

class CameraControl : public Component {
public:
    Ref<SceneObject> gun;       ///< not used here
    Ref<SceneObject> playerObj; ///< the player object: vitals, body controller, input controller
    Ref<SceneObject> weaponObj; ///< the weapon holder, taken from the vitals at start
    Ref<SceneObject> handRig;   ///< optional: carries the weapon holder and the hand anchor
    Ref<Node> myTransform;
    Ref<PlayerBodyController> FPSWalkerComponent;
    Ref<AimAndBob> IronsightsComponent;
    Ref<PlayerLookController> MouseLookComponent;
    Ref<WorldRecentring> WorldRecenterComponent; ///< optional
    Ref<PlayerVitals> PlayerVitalsComponent;
    Ref<PlayerInputController> InputComponent;
    Ref<WeaponSway> GunSwayComponent;
    Ref<CameraAnimationCarrier> CamAndWeapAnimsComponent;
    Ref<Component> AnimationComponent; ///< not used
    Ref<Component> AnimatorComponent;  ///< this object's animation controller (an AnimationStateSource)
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehaviour> CurrentWeaponBehaviorComponent; ///< refreshed each frame
    Ref<SceneObject> PlayerCharacterObj;                 ///< not used here
    Ref<ThirdPersonModel> PlayerCharacterComponent;      ///< optional
    bool constantLooking = false;     ///< no idle orbit: orbit only while the toggle is held
    glm::vec3 CameraAnglesAnim{0.0f}; ///< animated angle offsets; zeroed when the clip runs out
    glm::vec3 bobAngles{0.0f};        ///< not used
    glm::quat tempCamAngles{1.0f, 0.0f, 0.0f, 0.0f}; ///< last local rotation given in first person
    float deltaAmt = 0.0f;                           ///< frame time clamped to 0..1, times 75
    float returnSpeedAmt = 4.0f;                     ///< 1/s, how fast the local tilt returns to level
    bool landState = false;
    float landStartTime = 0.0f; ///< game time
    float landTime = 0.35f;     ///< s
    float landAmt = 1.0f;       ///< dip per second
    float landValue = 0.0f;
    float gunDown = 0.0f;     ///< the dip the weapon takes
    float dampOriginX = 0.0f; ///< not used
    float dampOriginY = 0.0f; ///< not used
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    bool thirdPersonActive = false;
    glm::vec3 dampVel{0.0f};
    float camSmoothSpeed = 0.075f; ///< s, follow smoothing time in normal play
    float lerpSpeedAmt = 0.0f;     ///< s, the follow smoothing time now
    Ref<Node> playerObjTransform;
    Ref<Node> mainCameraTransform;
    float movingTime = 0.0f; ///< game time another component last moved the player
    glm::vec3 targetPos{1.0f, 1.0f, 1.0f};
    glm::vec3 targetPos2{0.0f}; ///< orbit centre
    glm::vec3 camPos{0.0f};
    glm::vec3 tempLerpPos{1.0f, 1.0f, 1.0f};
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;
    float horizontalRotateSpeed = 5.0f; ///< not used here
    float verticalRotateSpeed = 5.0f;   ///< not used here
    glm::vec2 offset{-0.4f, 1.4f};      ///< m: shoulder offset (x: negative is right), height
    glm::vec2 offsetAmt{0.0f};
    float minZoom = 1.45f;   ///< m
    float maxZoom = 10.0f;   ///< m
    float vertical = 0.0f;   ///< orbit pitch, degrees
    float horizontal = 0.0f; ///< orbit yaw, degrees
    float verticalMin = -25.0f;
    float verticalMax = 85.0f;
    bool angleState = false;
    bool tpState = false;
    float tpPressTime = 0.0f;
    bool tpPressState = true;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    float zoomDistance = 0.0f;
    float previousZoomDist = 0.0f;
    bool zoomState = false;
    float sphereSizeTpCol = 0.3f; ///< m
    float rayTestPadding = -0.5f; ///< m
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    float currentDistance = 0.0f;
    RaycastHit hit; ///< not used
    glm::vec3 direction{0.0f};
    glm::quat camRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool tpSwitching = false;
    bool tpScopeState = false;
    float fpZoomHeadHeight = 1.27f;     ///< m
    float tpModeSwitchZoomDist = 0.65f; ///< m
    float distanceVelocity = 0.0f;
    float dampVelocity = 0.0f;
    float dampOrg = 0.0f;
    float stancePos = 0.0f;
    float stancePosAmt = 0.0f;
    bool viewUnderwater = false;
    int clipMask = -1; ///< layer bits that block the third-person view; leave the player's out

    static void describe(TypeInfo<CameraControl>& t);

    /// `angle` wrapped by 360 keeping its sign, then clamped to min..max.
    static float ClampAngle(float angle, float min, float max);
    /// How much nearer than `zoomDistance` the camera must come to keep the view from `target`
    /// along `direction` clear: 0, or negative.
    float AdjustLineOfSight(glm::vec3 target, glm::vec3 direction);

    void onStart() override;
    void onLateUpdate() override;

private:
    /// The rig's pieces, resolved once at the top of a frame.
    struct Rig;

    bool resolve(Rig& rig) const;
    void setUp();
    bool running() const;
    void update(Rig& rig);
    void readCameraAnimation(const Rig& rig);
    void follow(Rig& rig, float now);
    void eyeAndStance(Rig& rig);
    void placeCamera(Rig& rig);
    void landingDip(Rig& rig, float now);
    void placeHands(const Rig& rig);

    // First person (CameraFirstPerson.cpp).
    void firstPersonView(Rig& rig);
    void tilt(Rig& rig, float dt);

    // Third person (CameraThirdPerson.cpp).
    void viewToggle(Rig& rig, float now);
    void scopeRule(Rig& rig, float now);
    void thirdPersonView(Rig& rig, float now);
    void enterThirdPerson(Rig& rig, float now);
    void aimOrbit(Rig& rig);
    Node* orbitWithCamera(Rig& rig, const glm::quat& cameraRotation);
    Node* orbitWithPivot(Rig& rig);
    void orbitDistance(Rig& rig, float now);
    void returnMove(Rig& rig, float now);
    void zoom(Rig& rig, float now);
    bool orbitMode(const Rig& rig, float now) const;
    void returnStep(Rig& rig, float now);
    float clampAngleHandler(float angle, float min, float max) const { return ClampAngle(angle, min, max); }

    bool warnedIncomplete_ = false;
};

} // namespace qf
