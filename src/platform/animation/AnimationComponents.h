#pragma once
// Registers the animation components (Animator, HumanoidFigure) under their scene type names.

namespace qf {

class TypeRegistry;

void registerAnimationComponents(TypeRegistry& types);

} // namespace qf
