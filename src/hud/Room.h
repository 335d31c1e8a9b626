#pragma once
// Room: a named place of the level, a box round a room's group that tells where the player was
// ("He saw you in the kitchen"). The box is `center` and `size` in the group's own space (as a
// BoxCollider's); where boxes nest (a room in the house, the house in the garden), the smallest
// that holds the point names it. The level's generator gives every room its box (docs/hud.md).
//
//   House/GroundFloor/Kitchen: Room { center (0, 1.5, 0), size (6, 3, 6) }        "the kitchen"
//   Garden/Shed:               Room { label "the shed", center (14, 1.2, 14), size (4, 2.4, 4) }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace qf {

class Engine;

class Room : public Component {
public:
    std::string label;      ///< as a sentence names it ("the kitchen"); empty: from the object's name
    glm::vec3 center{0.0f}; ///< m, the box's centre in the object's space
    glm::vec3 size{1.0f};   ///< m, the box's full extents

    static void describe(TypeInfo<Room>& t);
    void validate(std::vector<std::string>& problems) const override;

    bool contains(glm::vec3 world) const;
    /// `label`, or the object's name as a sentence says it: "LivingRoom" is "the living room".
    std::string title() const;

    /// The smallest active room holding `world`; none outside every room.
    static const Room* at(Engine& engine, glm::vec3 world);
};

/// "LivingRoom" as "the living room", "UpperHall" as "the upper hall".
std::string sentenceName(std::string_view objectName);

} // namespace qf
