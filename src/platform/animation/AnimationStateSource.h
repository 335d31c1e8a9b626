#pragma once
// AnimationStateSource: the one thing the kit reads of an animation controller: how far the
// current state of a layer has run. The camera reads layer 0 of the controller on its own object
// to know when a camera clip has run out. An animation controller implements it beside Component
// and is found on its object like any component:
//
//   for (const auto& c : object().components())
//       if (auto* anim = dynamic_cast<AnimationStateSource*>(c.get())) anim->currentStateTime(0);

namespace qf {

class AnimationStateSource {
public:
    virtual ~AnimationStateSource() = default;
    /// Normalised time of the current state of `layer`; it counts loops (1.5 is half-way through
    /// the second loop), so a one-shot clip that has run out reads 1 or more.
    virtual float currentStateTime(int layer) const = 0;

protected:
    AnimationStateSource() = default;
    AnimationStateSource(const AnimationStateSource&) = default;
    AnimationStateSource& operator=(const AnimationStateSource&) = default;
};

} // namespace qf
