#pragma once
// BreakableObject: something that breaks when hit hard enough (a glass pane). Damage lowers
// `health`; once health is no longer above 0 it breaks, once: its solid colliders switch off, the
// objects of `brokenParts` (shards, a broken look) are shown and `intactLook` is hidden, its
// AudioSource plays, and `broken` is set. Later damage does nothing.
//
//   pane: BoxCollider, AudioSource (the shatter), BreakableObject { health 10,
//         brokenParts [Pane/Shards], intactLook Pane/Glass }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/kit/Damageable.h"

#include <vector>

namespace qf {

class BreakableObject : public Component, public Damageable {
public:
    float health = 10.0f;                      ///< health points left
    std::vector<Ref<SceneObject>> brokenParts; ///< shown when it breaks
    Ref<SceneObject> intactLook;               ///< hidden when it breaks
    bool broken = false;

    static void describe(TypeInfo<BreakableObject>& t);

    /// Negative amounts count as 0.
    void ApplyDamage(float amount) override;
    /// Breaks at once, whatever the health.
    void Break();
};

} // namespace qf
