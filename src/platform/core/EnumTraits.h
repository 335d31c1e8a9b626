#pragma once
// Names of an enumeration's values, for scene files, scenarios and tools. Specialise it once next
// to the enum:
//
//   template <> struct EnumTraits<LevelMode> {
//       static constexpr std::array<EnumEntry<LevelMode>, 2> entries{{{"TimeTrial", LevelMode::TimeTrial},
//                                                                    {"FreeTime", LevelMode::FreeTime}}};
//   };

#include <array>
#include <string_view>

namespace qf {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumTraits; // no default: an enum field needs its names

/// The value called `name`, or false when none is.
template <class E>
constexpr bool enumFromName(std::string_view name, E& out) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
    return false;
}

} // namespace qf
