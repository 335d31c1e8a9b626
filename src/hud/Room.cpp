/*
 * Answers which named box holds a world point, and what a sentence calls it. at() goes through the
 * scene's rooms with contains() and keeps the smallest match; title() gives the label or has
 * sentenceName() derive one from the object's name.
 */
#include "hud/Room.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

#include <cctype>
#include <cmath>

namespace qf {

void Room::describe(TypeInfo<Room>& t) {
    t.field("label", &Room::label).field("center", &Room::center).field("size", &Room::size);
}

void Room::validate(std::vector<std::string>& problems) const {
    // Written as a negated "greater than", so a NaN size is refused as well.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        problems.push_back("a room's size must be more than 0 m along each axis");
    }
}

bool Room::contains(glm::vec3 world) const {
    // The point is brought into the object's space, so the box turns and moves with it. Faces
    // count as inside: size.x 6 accepts -3 to 3 around the centre.
    const glm::vec3 local = node().inverseTransformPoint(world) - center;
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2 &&
           std::abs(local.z) <= size.z / 2;
}

std::string Room::title() const {
    return label.empty() ? sentenceName(object().name) : label;
}

const Room* Room::at(Engine& engine, glm::vec3 world) {
    const Room* best = nullptr;
    float bestVolume = 0.0f;
    for (const Room* room : engine.findComponents<Room>()) {
        if (!room->enabled() || !room->contains(world)) continue;
        const float volume = room->size.x * room->size.y * room->size.z;
        // Of two equal volumes the first one found stays.
        if (!best || volume < bestVolume) {
            best = room;
            bestVolume = volume;
        }
    }
    return best;
}

std::string sentenceName(std::string_view objectName) {
    std::string words = "the";
    bool wordStart = true;
    for (std::size_t i = 0; i < objectName.size(); ++i) {
        const auto c = static_cast<unsigned char>(objectName[i]);
        if (c == '_' || c == ' ') {
            wordStart = true;
            continue;
        }
        // "LivingRoom" breaks at the R after g; in "TVRoom" no capital follows a small letter,
        // giving "the tvroom".
        const bool upperAfterLower =
            std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(objectName[i - 1]));
        if (wordStart || upperAfterLower) words += ' ';
        words += static_cast<char>(std::tolower(c));
        wordStart = false;
    }
    // An empty name, or one of separators only, gives an empty title.
    return words == "the" ? std::string() : words;
}

} // namespace qf
