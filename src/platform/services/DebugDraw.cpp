/*
 * Collects debug shapes for the current frame while drawing is enabled. Recording is ignored when
 * off or when that shape's own list is full, and FrameStart empties both lists.
 */
#include "platform/services/DebugDraw.h"

#include "platform/services/AppServices.h"

namespace qf {

bool DebugDraw::enabled() const {
    return enabled_ || (app_ && app_->isAuthoringTool());
}

void DebugDraw::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Asks enabled() rather than the argument, because the authoring flag may still keep drawing
    // on and the shapes must then stay.
    if (!this->enabled()) clear();
}

void DebugDraw::onFrame(FrameStage stage, double) {
    if (stage == FrameStage::FrameStart) clear();
}

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const Colour& colour) {
    if (!enabled() || lines_.size() >= maxShapes) return;
    lines_.push_back({from, to, colour});
}

void DebugDraw::sphere(const glm::vec3& center, float radius, const Colour& colour) {
    if (!enabled() || spheres_.size() >= maxShapes) return;
    spheres_.push_back({center, radius, colour});
}

void DebugDraw::clear() {
    lines_.clear();
    spheres_.clear();
}

} // namespace qf
