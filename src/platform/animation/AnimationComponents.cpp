/*
 * Adds both components to the registry under fixed strings; renaming one breaks scenes that use
 * it.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

void registerAnimationComponents(TypeRegistry& types) {
    types.add<Animator>("Animator");
    types.add<HumanoidFigure>("HumanoidFigure");
}

} // namespace qf
