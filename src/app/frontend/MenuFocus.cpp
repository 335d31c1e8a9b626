/*
 * Remembers one chosen button and tests it afresh at each use, so nothing has to report that a
 * menu closed or was covered. reachable() hit-tests the buttons, chosen() forgets a remembered one
 * missing from that list, and the moving, pressing and drawing calls go through chosen() first.
 */
#include "app/frontend/MenuFocus.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace qf {

namespace {

constexpr int focusPointer = -4;

glm::vec2 centreOf(const SceneObject& o) {
    return o.component<UiRect>()->worldRect().center();
}

glm::vec2 towards(MenuMove direction) {
    switch (direction) {
    case MenuMove::Up:
        return {0.0f, 1.0f}; // canvas y grows upward
    case MenuMove::Down:
        return {0.0f, -1.0f};
    case MenuMove::Left:
        return {-1.0f, 0.0f};
    case MenuMove::Right:
        return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

/// The highest button, the leftmost of a row.
SceneObject* first(const std::vector<SceneObject*>& buttons) {
    // Rows need exactly equal y: a centre at 300.1 beats one at 300.0 whatever their x.
    auto higher = [](SceneObject* a, SceneObject* b) {
        glm::vec2 p = centreOf(*a), q = centreOf(*b);
        return p.y != q.y ? p.y > q.y : p.x < q.x;
    };
    auto it = std::min_element(buttons.begin(), buttons.end(), higher);
    return it == buttons.end() ? nullptr : *it;
}

} // namespace

std::vector<SceneObject*> MenuFocus::reachable() {
    std::vector<SceneObject*> out;
    for (UiButton* b : engine_.findComponents<UiButton>()) {
        SceneObject& o = b->object();
        if (!b->isLive() || !b->isClickable() || !o.component<UiRect>()) continue;
        // Any other object returned by the hit test at the button's centre leaves the button out.
        if (HudActions::pressedAt(engine_, centreOf(o)) == &o) out.push_back(&o);
    }
    return out;
}

SceneObject* MenuFocus::chosen() {
    SceneObject* o = chosen_.get();
    if (!o) return nullptr;
    auto buttons = reachable();
    if (std::find(buttons.begin(), buttons.end(), o) == buttons.end()) chosen_ = {};
    return chosen_.get();
}

void MenuFocus::move(MenuMove direction) {
    auto buttons = reachable();
    SceneObject* from = chosen();
    if (!from) {
        chosen_ = first(buttons);
        return;
    }
    // The nearest button that way, a sideways step counting double, so a move keeps to its line.
    const glm::vec2 way = towards(direction), at = centreOf(*from);
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (SceneObject* o : buttons) {
        const glm::vec2 offset = centreOf(*o) - at;
        // Distance travelled in the asked direction; the 0.5 limit below drops buttons level with
        // the chosen one or behind it.
        const float along = glm::dot(offset, way);
        if (o == from || along <= 0.5f) continue;
        // The cross product is the sideways distance. Moving right, an offset of (100, 0) scores
        // 100 and (60, 30) scores 60 + 2 * 30 = 120, so the farther button in line wins.
        const float score = along + 2.0f * std::abs(offset.x * way.y - offset.y * way.x);
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best) chosen_ = best;
}

bool MenuFocus::press() {
    SceneObject* o = chosen();
    if (!o) {
        // The direction has no effect here: with nothing chosen, move() takes first().
        move(MenuMove::Down);
        o = chosen();
    }
    if (!o) return false;
    HudActions::queueTap(engine_, focusPointer, centreOf(*o));
    return true;
}

std::optional<CanvasRect> MenuFocus::chosenRect() {
    SceneObject* o = chosen();
    if (!o) return std::nullopt;
    return o->component<UiRect>()->worldRect();
}

} // namespace qf
