/*
 * Gives each finger a role when it lands and keeps it until the finger lifts or reset() runs.
 * Stick movement is read as a current offset by move(), while look movement adds up in look_ until
 * takeLook() empties it, so takeLook() suits one reader.
 */
#include "app/frontend/TouchControls.h"

#include <glm/geometric.hpp>

namespace qf {

TouchControls::Role TouchControls::fingerDown(std::int64_t finger, glm::vec2 position, glm::vec2 canvasSize) {
    used_ = true;
    // A second finger landing here while the stick is held becomes a look finger.
    if (!stickFinger_ && position.x < canvasSize.x * stickZone) {
        stickFinger_ = finger;
        stickOrigin_ = stickAt_ = position;
        return Role::Stick;
    }
    lookFingers_[finger] = position;
    return Role::Look;
}

void TouchControls::fingerMove(std::int64_t finger, glm::vec2 position) {
    if (stickFinger_ == finger) {
        stickAt_ = position;
        return;
    }
    auto it = lookFingers_.find(finger);
    if (it == lookFingers_.end()) return;
    look_ += (position - it->second) * lookDegreesPerPixel * lookSensitivity;
    it->second = position;
}

void TouchControls::fingerUp(std::int64_t finger) {
    if (stickFinger_ == finger) stickFinger_.reset();
    lookFingers_.erase(finger);
}

void TouchControls::reset() {
    stickFinger_.reset();
    lookFingers_.clear();
}

glm::vec2 TouchControls::move() const {
    if (!stickFinger_ || stickRadius <= 0.0f) return glm::vec2(0.0f);
    glm::vec2 push = (stickAt_ - stickOrigin_) / stickRadius;
    float length = glm::length(push);
    // Only longer pushes are shortened: (1, 1) becomes about (0.71, 0.71).
    return length > 1.0f ? push / length : push;
}

glm::vec2 TouchControls::takeLook() {
    glm::vec2 turned = look_;
    look_ = glm::vec2(0.0f);
    return turned;
}

} // namespace qf
