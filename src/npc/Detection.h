#pragma once
// Detection: how an NPC last found the player, as his senses noted it. The catch popup explains a
// catch from it ("He saw you in the kitchen from 7 m"); nothing in the NPC's behaviour reads it.

#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"

#include <glm/vec3.hpp>

namespace qf {

struct Detection {
    enum class Sense {
        None,      ///< he has not found the player since his spawn
        Saw,       ///< the sight ray reached the player (or his lean point)
        HeardShot, ///< a shot of the player's weapon within listening range
        Hurt,      ///< the player hurt him and he turned on the player
        Hunted,    ///< a hunting NPC: he knew where the player was from the start
    };
    Sense sense = Sense::None;
    float distance = 0.0f;          ///< m from his eye to the player's aim point at that moment
    glm::vec3 playerPosition{0.0f}; ///< where the player stood
    glm::vec3 npcPosition{0.0f};    ///< where the NPC stood
    float time = 0.0f;              ///< game time it was noted

    static void describe(TypeInfo<Detection>& t);
};

template <>
struct EnumTraits<Detection::Sense> {
    static constexpr std::array<EnumEntry<Detection::Sense>, 5> entries{
        {{"None", Detection::Sense::None},
         {"Saw", Detection::Sense::Saw},
         {"HeardShot", Detection::Sense::HeardShot},
         {"Hurt", Detection::Sense::Hurt},
         {"Hunted", Detection::Sense::Hunted}}};
};

} // namespace qf
