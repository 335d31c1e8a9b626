#pragma once
// InputObserver: hears every change the front end (or a scenario) makes to the game's input, in
// the order made: an axis taking a new value, a button going down or up, a pointer event queued
// for the UI, and a scripted click, press or release of a UI object. A replay recorder listens, so
// that a run's input can be played again exactly (docs/replays.md).

#include <glm/vec2.hpp>

#include <string_view>

namespace qf {

class SceneObject;

enum class PointerPhase { Down, Move, Up };
enum class ObjectAct { Click, Press, Release };

class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void axisSet(std::string_view name, float value) = 0;
    virtual void buttonSet(std::string_view name, bool held) = 0;
    virtual void pointerQueued(PointerPhase phase, int pointerId, glm::vec2 position) = 0;
    virtual void objectActed(ObjectAct act, const SceneObject& object) = 0;
};

} // namespace qf
