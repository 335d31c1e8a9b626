#pragma once
// TweenSystem: value tweens on scene objects, advanced once a frame at the Tween stage (after the
// animators, before onLateUpdate). A tween eases one property of its object from a start value to
// an end value over a duration, after an optional delay, once or back and forth (ping-pong):
//
//   - opacity: the object's CanvasGroup alpha, or else the colour alpha of its UiImage and UiText;
//   - move: the anchored position of its UiRect, or else its node's local position;
//   - scale: its node's local scale;
//   - rotate about an axis: an angle in degrees about a world axis through a pivot (the object's
//     own position by default), on top of the pose it had when the tween began.
//
//   auto& tweens = engine.service<TweenSystem>();
//   tweens.alpha(panel, 1.0f, 2.0).setFrom(0.0f);
//   tweens.rotateAround(badge, {0, 1, 0}, 90.0f, 2.0).setEase(Ease::OutElastic).setLoopPingPong();
//   tweens.scale(button, {1.1f, 1.1f, 1.0f}, 0.5).setUnscaledTime().setLoopPingPong();
//
// Without setFrom, a tween starts from the property's value when its delay ends. A tween runs in
// game time unless setUnscaledTime() asks for real time (a menu that moves while the game is
// paused). It stops with its object (destroyed or unloaded) and when cancelled; an inactive object
// keeps its tweens. Records live in a pool reused across tweens, so a frame allocates nothing.

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace qf {

class Engine;
class SceneObject;
class TweenSystem;

enum class TweenProperty { Opacity, Move, Scale, RotateAround };

/// Names a tween; stays valid (reads as finished) after the tween ends and its record is reused.
struct TweenId {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

/// Settings of a tween just made; each returns the tween so that they chain.
class Tween {
public:
    Tween(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
    TweenId id() const { return id_; }
    Tween& setDelay(double seconds);
    Tween& setEase(Ease ease);
    /// The start value, instead of the value when the delay ends.
    Tween& setFrom(float value);
    Tween& setFrom(const glm::vec3& value);
    /// Back and forth: `halves` runs one way then the other (a negative number: without end).
    Tween& setLoopPingPong(int halves = -1);
    Tween& setUnscaledTime(bool unscaled = true);
    /// The world point the rotation turns about (rotateAround only).
    Tween& setPivot(const glm::vec3& worldPoint);

private:
    TweenSystem* system_;
    TweenId id_;
};

class TweenSystem : public EngineService {
public:
    explicit TweenSystem(Engine& engine);

    Tween alpha(SceneObject& object, float to, double seconds);
    Tween move(SceneObject& object, const glm::vec3& to, double seconds);
    Tween scale(SceneObject& object, const glm::vec3& to, double seconds);
    Tween rotateAround(SceneObject& object, const glm::vec3& axis, float degrees, double seconds);

    void cancel(TweenId id);
    /// Cancels every tween of `object`.
    void cancelAll(const SceneObject& object);
    bool isRunning(TweenId id) const;
    std::size_t runningCount() const { return running_; }

    void onFrame(FrameStage stage, double dt) override;

    /// The opacity a tween of `object` reads and writes (CanvasGroup, else image and text alpha).
    static float opacityOf(const SceneObject& object);
    static void setOpacity(SceneObject& object, float alpha);

private:
    friend class Tween;

    struct Record {
        Ref<SceneObject> target;
        TweenProperty property = TweenProperty::Opacity;
        Ease ease = Ease::Linear;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::vec3 axis{0.0f, 1.0f, 0.0f};
        glm::vec3 pivot{0.0f};
        glm::vec3 basePosition{0.0f};
        glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
        double duration = 0.0;
        double delay = 0.0;
        double elapsed = 0.0; ///< time into the current half, after the delay
        int halvesLeft = 0;   ///< ping-pong halves still to run after this one; negative: without end
        std::uint32_t generation = 0;
        bool live = false;
        bool started = false;
        bool fromSet = false;
        bool pivotSet = false;
        bool backwards = false;
        bool unscaled = false;
    };

    Tween make(SceneObject& object, TweenProperty property, const glm::vec3& to, double seconds);
    Record* find(TweenId id);
    const Record* find(TweenId id) const;
    void release(Record& record);
    void advance(Record& record, SceneObject& object, double dt);
    void begin(Record& record, SceneObject& object);
    void apply(const Record& record, SceneObject& object, float k);
    glm::vec3 current(const Record& record, const SceneObject& object) const;

    Engine& engine_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::size_t running_ = 0;
};

} // namespace qf
