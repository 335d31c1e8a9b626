#pragma once
// SimpleMove: each time its object is shown, waits `time` seconds and then slides the object's UI
// element to finalPosition (its anchored position) over `time` seconds more: the delay equals the
// duration. Hiding the object puts it back at startPosition at once and drops a slide still under
// way, so the next showing slides again from the start.
//
// startPosition is captured when the component is created: the anchored position of a UI element
// (x, y, 0), which is what places it on the canvas, or the world position of any other object.
// Runs in real time, so it moves while the game is paused.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"

#include <glm/vec3.hpp>

namespace qf {

class UiRect;

class SimpleMove : public Component {
public:
    Ref<UiRect> Panel;
    glm::vec3 finalPosition{0.0f};
    float time = 0.0f;
    Ease easeType = Ease::Linear;
    glm::vec3 startPosition{0.0f};

    static void describe(TypeInfo<SimpleMove>& t);
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    TweenId slide_;
};

} // namespace qf
