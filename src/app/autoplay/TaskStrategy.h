#pragma once
// TaskStrategy: the errand the current task line asks for, worked out as a player would from the
// screen and the level in view. A pickup task's marker: walk to it and tap the pickup button when it
// is offered. A place to reach: walk into it. A task behind a standing pane of glass: fetch the item
// that can be carried, stand a few metres before the pane facing it, and throw.

#include "app/autoplay/BotView.h"

#include <glm/vec3.hpp>

#include <string>

namespace qf {

class NavigationWorld;

struct Errand {
    enum class Kind { Wait, Reach, PickUp, Throw };
    Kind kind = Kind::Wait;
    glm::vec3 goal{0.0f};
    float within = 0.3f;
    glm::vec3 face{0.0f}; ///< Throw: the pane
    std::string what;     ///< for the log
};

class TaskStrategy {
public:
    /// Metres before a pane to throw from: a full charge breaks it from 2 to 4.5 m.
    static constexpr float throwDistance = 3.5f;

    Errand next(const BotView& view, const NavigationWorld& nav) const;

private:
    Errand breakPane(const BotView& view, const LevelThing& pane) const;
};

} // namespace qf
