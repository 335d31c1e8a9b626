#pragma once
// The camera's own rules that `quietfoot check` applies to a scene: every CameraControl needs the
// rig its set-up reads (docs/camera.md): a player object with the player vitals, body controller,
// aim and bob and input controller; a weapon holder (the vitals' weaponObj) with the weapon sway
// and the weapon set; and, on the camera's parent, the look controller and the camera animation
// carrier. With the third-person view allowed, the line-of-sight cast must not see the player's
// own layer, or the camera would be pulled into the player's capsule.

namespace qf {

class SceneManager;

void registerCameraSceneRules(SceneManager& scenes);

} // namespace qf
