#pragma once
// WeaponSway: the weapon holder's lag behind the view, on the weapon holder. A turn leaves the
// weapons behind by up to `maxSway` metres (`localSide` sideways, `localRaise` up), and they catch
// up at `swaySpeed`; standing still they breathe a little (`idleSway`). The holder sits at its
// scene position plus these offsets. The camera switches the sway off in third person and zeroes
// the offsets when it comes back.
//
//   WeaponHolder: WeaponSway { swayAmount 0.002, maxSway 0.03 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

namespace qf {

class PlayerLookController;

class WeaponSway : public Component {
public:
    float swayAmount = 0.002f;      ///< m per degree turned in a frame
    float maxSway = 0.03f;          ///< m
    float swaySpeed = 6.0f;         ///< 1/s, how fast the weapons catch up
    float idleSway = 0.002f;        ///< m of breathing
    float idleSpeed = 1.5f;         ///< radians per second of breathing
    Ref<PlayerLookController> look; ///< found at start (above the holder, else the scene's)

    // State, also written by the camera.
    float localSide = 0.0f;  ///< m
    float localRaise = 0.0f; ///< m

    static void describe(TypeInfo<WeaponSway>& t);

    void onStart() override;
    void onUpdate() override;

private:
    glm::vec3 base_{0.0f};
    float lastPitch_ = 0.0f;
};

} // namespace qf
