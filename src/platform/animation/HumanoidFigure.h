#pragma once
// HumanoidFigure: a person built of simple meshes, for an NPC or the player's third-person body.
// On creation it builds the joints below its object (Hips, Spine, Head, UpperArm/LowerArm/Hand
// and UpperLeg/LowerLeg/Foot, each ".L" and ".R") with their MeshRenderers: skin for the head and
// hands, the shirt for the body and arms, trousers and shoes. The feet stand at the object's
// origin, the figure faces +z and is `height` metres tall. An Animator beside it with the humanoid
// controller moves the joints (docs/animation.md):
//
//   {"name": "Neighbour", "components": [
//     {"type": "Animator", "fields": {"controller": "animation/humanoid.json"}},
//     {"type": "HumanoidFigure", "fields": {"shirtColour": "#7a2c26"}}]}
//
// An object that already has a "Hips" child (a copy of a built figure) keeps it. The colours can
// be changed later (a scene, a scenario's `set`); the height applies when the figure is built.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

/// A colour from 0xRRGGBB.
constexpr Colour rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

class HumanoidFigure : public Component {
public:
    float height = 1.85f; ///< m, soles to the top of the head
    Colour skinColour = rgb(0xc9977a);
    Colour hairColour = rgb(0x2b211c);
    Colour shirtColour = rgb(0x7a2c26);
    Colour trousersColour = rgb(0x2f3a4f);
    Colour shoeColour = rgb(0x1e1a17);

    static void describe(TypeInfo<HumanoidFigure>& t);
    void validate(std::vector<std::string>& problems) const override;
    void onCreate() override;
    void onFieldsChanged() override;

    /// The joint of that name below the object ("UpperLeg.L"), or none before it is built.
    SceneObject* joint(std::string_view name) const;

private:
    void build();
    void paint() const;
};

} // namespace qf
