#include "platform/services/DebugDraw.h"

namespace qf {

void DebugDraw::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) clear();
}

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const Colour& colour) {
    if (!enabled_ || lines_.size() >= maxShapes) return;
    lines_.push_back({from, to, colour});
}

void DebugDraw::sphere(const glm::vec3& center, float radius, const Colour& colour) {
    if (!enabled_ || spheres_.size() >= maxShapes) return;
    spheres_.push_back({center, radius, colour});
}

void DebugDraw::clear() {
    lines_.clear();
    spheres_.clear();
}

} // namespace qf
