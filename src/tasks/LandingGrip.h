#pragma once
// LandingGrip: on a thrown item's rigid body, so that it comes to rest near where it lands and
// still breaks glass. Friction multiplies on contact (the item's times the other side's), and a
// pane takes damage from the speed the item keeps once the hit is resolved: the friction that
// would stop the item on the ground would also stop its fall against the pane, and the pane
// would hold. So the item slips while carried and thrown, through the air and against anything
// tagged "Glass" (`flightFriction`), and grips from the first touch of anything else
// (`landedFriction`): the lawn, a floor, a wall, the shelf it lies on.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class LandingGrip : public Component {
public:
    float flightFriction = 0.2f; ///< while carried and thrown, until it touches something not glass
    float landedFriction = 2.0f; ///< from then on; against a static collider's 0.5 that is 1
    float flightDrag = 0.0f;     ///< 1/s, the body's drag until then: a throw flies its full length
    float landedDrag = 0.0f;     ///< 1/s from then on: the hops and the slide after a landing die out

    static void describe(TypeInfo<LandingGrip>& t);

    void onUpdate() override;
    void onCollisionBegin(const Contact& contact) override;
};

} // namespace qf
