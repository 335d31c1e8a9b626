#pragma once
// LevelMode: how a level's clock runs: a countdown from its time limit, or a count-up from 0.

#include "platform/core/EnumTraits.h"

#include <array>
#include <cstdint>

namespace qf {

enum class LevelMode : std::int32_t { TimeTrial = 0, FreeTime = 1 };

template <>
struct EnumTraits<LevelMode> {
    static constexpr std::array<EnumEntry<LevelMode>, 2> entries{
        {{"TimeTrial", LevelMode::TimeTrial}, {"FreeTime", LevelMode::FreeTime}}};
};

} // namespace qf
