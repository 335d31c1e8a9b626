#pragma once
// LayerMask: 32-bit masks of object layers for physics queries (bit i is layer i).
//
//   world.raycast(eye, forward, 50.0f, LayerMask::of({10, 13}));           // walls and doors
//   auto mask = LayerMask::named(engine.service<SceneManager>().project(), {"Walls", "Doors"});

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace qf {

struct ProjectSettings;

struct LayerMask {
    static constexpr std::uint32_t everything = ~0u;
    static constexpr std::uint32_t nothing = 0u;

    /// The bit of one layer; nothing for a layer outside 0..31.
    static constexpr std::uint32_t of(int layer) {
        return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
    }
    static constexpr std::uint32_t of(std::initializer_list<int> layers) {
        std::uint32_t mask = 0;
        for (int layer : layers) mask |= of(layer);
        return mask;
    }
    static constexpr bool contains(std::uint32_t mask, int layer) { return (mask & of(layer)) != 0; }
    /// The layers of the project with these names; none when a name is not a layer of the project.
    static std::optional<std::uint32_t> named(const ProjectSettings& project,
                                              std::initializer_list<std::string_view> names);
};

} // namespace qf
