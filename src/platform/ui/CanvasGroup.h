#pragma once
// CanvasGroup: settings for a whole UI subtree. Its alpha multiplies with the groups above it;
// a non-interactable group blocks clicks on every button below it, and a group that does not
// block raycasts lets presses fall through its subtree to what lies beneath. A group with
// ignoreParentGroups cuts off the groups above it. A disabled group has no effect.
//
//   CanvasGroup::allowsInteraction(buttonObject)   // false under a non-interactable group

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/Fraction.h"

namespace qf {

class CanvasGroup : public Component {
public:
    Fraction alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void describe(TypeInfo<CanvasGroup>& t);

    /// The product of this group's alpha and those of the groups above it, for the renderer.
    float effectiveAlpha() const { return alphaAt(object()); }

    /// The opacity the groups on `object` and above it give it (1 with no group).
    static float alphaAt(const SceneObject& object);
    /// False when a group on `object` or above it is non-interactable.
    static bool allowsInteraction(const SceneObject& object);
    /// False when a group on `object` or above it does not block raycasts.
    static bool allowsRaycasts(const SceneObject& object);
};

} // namespace qf
