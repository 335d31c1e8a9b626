#pragma once
// CameraAnimationCarrier: the animated camera offsets, on the look pivot. While the player walks
// it runs a head-bob cycle, one full cycle per `stepCycle` metres covered (two footfalls): a
// sideways sway and a dip at each footfall in `camPosAnim`, and a matching yaw, nod and roll in
// `camAngleAnim`. Both are unitless, -1..1, and fade in and out at `blendSpeed` as the walk starts
// and stops; the aim and bob component scales them into metres and degrees for the camera.
//
//   camera: x += camPosAnim.x * AimAndBob.camPosBobAmt.x, ...

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

namespace qf {

class PlayerBodyController;

class CameraAnimationCarrier : public Component {
public:
    float stepCycle = 1.6f;  ///< m covered per full bob cycle (two steps)
    float blendSpeed = 5.0f; ///< 1/s, how fast the bob fades in and out
    /// The body whose walk drives the bob; found at start (above the pivot, else the scene's).
    Ref<PlayerBodyController> body;

    // State, read by the camera and the aim and bob component.
    glm::vec3 camPosAnim{0.0f};   ///< x sideways, y up; -1..1
    glm::vec3 camAngleAnim{0.0f}; ///< x yaw, y pitch, z roll; -1..1
    float bobPhase = 0.0f;        ///< radians into the cycle
    float bobWeight = 0.0f;       ///< 0 still .. 1 walking

    static void describe(TypeInfo<CameraAnimationCarrier>& t);

    void onStart() override;
    void onUpdate() override;

private:
    glm::vec3 lastFeet_{0.0f};
};

} // namespace qf
