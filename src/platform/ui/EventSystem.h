#pragma once
// EventSystem: routes pointer presses and releases to the components of the pressed UI object,
// and button clicks to their bindings.
//
// The scenario driver acts at once (click, press, release name an object). The front end queues
// pointer events at canvas positions (reference pixels, origin bottom-left; Canvas::screenToCanvas
// converts); they are hit-tested and delivered in the frame's input phase:
// - the object hit is the topmost raycast target under the pointer: an active object with a UiRect
//   and a live UiImage that is a raycast target or a live UiButton, outside any canvas group that
//   does not block raycasts. Topmost is last in depth-first scene order (drawn last), the kept
//   objects after the loaded scene.
// - the pressed object is the nearest object from the hit one upward that carries a UiButton (an
//   icon inside a button presses the button), or the hit object when there is none. It gets the
//   press, and the release wherever the pointer goes up.
// - a click follows when the pointer goes up over the same pressed object having strayed no more
//   than dragThreshold pixels from where it went down.

#include "platform/core/EngineService.h"
#include "platform/ui/PointerEvent.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

namespace qf {

class Engine;
class InputObserver;
class SceneObject;

class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();

    /// Pixels a pointer may move between press and release and still count as a click.
    int dragThreshold = 10;

    /// Clicks a button object: does nothing unless the object is active, its button is enabled and
    /// interactable and no canvas group above it is non-interactable; then runs the scene's
    /// bindings in order, then listeners added in code. Returns whether the click happened.
    bool click(SceneObject& object);
    /// Delivers onPointerDown / onPointerUp to the components of `object`.
    void press(SceneObject& object);
    void release(SceneObject& object);

    // Front end: pointer events at canvas-space positions (reference size of the canvas).
    void queuePointerDown(int pointerId, glm::vec2 position);
    void queuePointerMove(int pointerId, glm::vec2 position);
    void queuePointerUp(int pointerId, glm::vec2 position);
    /// The frame's input phase.
    void dispatchQueued();
    void onFrame(FrameStage stage, double dt) override;

    /// The topmost raycast target at a canvas position, or none.
    SceneObject* raycast(glm::vec2 position);

    /// Hears each pointer event queued and each click, press and release asked for from outside;
    /// none by default.
    void setObserver(InputObserver* observer) { observer_ = observer; }

private:
    enum class Phase { Down, Move, Up };
    struct Queued {
        Phase phase = Phase::Down;
        int pointerId = 0;
        glm::vec2 position{0.0f};
    };

    void pointerDown(const Queued& q);
    void pointerMove(const Queued& q);
    void pointerUp(const Queued& q);
    void deliver(SceneObject& object, const PointerEvent& event, Phase phase);
    bool clickButton(SceneObject& object);

    Engine& engine_;
    std::vector<Queued> queue_;
    std::map<int, PointerEvent> pointers_; ///< pointers that are down, by id
    InputObserver* observer_ = nullptr;
};

} // namespace qf
