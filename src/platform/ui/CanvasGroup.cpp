#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace qf {

void CanvasGroup::describe(TypeInfo<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits each enabled group from `object` upward until `visit` returns false or a group that
// ignores its parents has been visited (the other groups on that object still count).
template <class Visit>
void forEachGroupAbove(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o && !o->isContainer(); o = o->parent()) {
        bool stopAbove = false;
        for (const auto& c : o->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!visit(*group)) return;
            stopAbove = stopAbove || group->ignoreParentGroups;
        }
        if (stopAbove) return;
    }
}
} // namespace

float CanvasGroup::alphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    forEachGroupAbove(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    bool allowed = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::allowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

} // namespace qf
