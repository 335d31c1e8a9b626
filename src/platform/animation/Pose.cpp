#include "platform/animation/Pose.h"

#include "platform/math/Math.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// Eases in and out of each key, so a limb slows at the ends of its swing instead of snapping.
float sampleKeys(const std::vector<glm::vec2>& keys, float t) {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].x) continue;
        const glm::vec2 a = keys[i - 1];
        const glm::vec2 b = keys[i];
        const float span = b.x - a.x;
        const float u = span > 0.0f ? (t - a.x) / span : 1.0f;
        return a.y + (b.y - a.y) * (u * u * (3.0f - 2.0f * u));
    }
    return keys.back().y;
}

} // namespace

Curve Curve::constant(float value) {
    Curve c;
    c.mean = value;
    return c;
}

Curve Curve::wave(float mean, float swing, float phase, float cycles) {
    Curve c;
    c.shape = Shape::Wave;
    c.mean = mean;
    c.swing = swing;
    c.phase = phase;
    c.cycles = cycles;
    return c;
}

float Curve::sample(float t) const {
    switch (shape) {
    case Shape::Constant:
        return mean;
    case Shape::Wave:
        return std::clamp(mean + swing * std::sin(glm::two_pi<float>() * (cycles * t + phase)), min, max);
    case Shape::Keys:
        return sampleKeys(keys, t);
    }
    return mean;
}

// The engine's Euler order (z, then x, then y: q = qy * qx * qz), turning only about the axes
// the track uses: most joints swing about one, and each turn costs a sine and a cosine.
JointPose sampleTrack(const JointTrack& track, float t) {
    static constexpr glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    JointPose pose;
    for (std::size_t i : {2u, 0u, 1u}) {
        if (track.used[i])
            pose.rotation =
                glm::angleAxis(glm::radians(track.channels[i].sample(t)), axes[i]) * pose.rotation;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (track.used[i + 3]) pose.offset[static_cast<glm::length_t>(i)] = track.channels[i + 3].sample(t);
    return pose;
}

void Pose::sample(float t, std::span<JointPose> out) const {
    for (const JointTrack& track : tracks)
        if (track.joint >= 0 && static_cast<std::size_t>(track.joint) < out.size())
            out[static_cast<std::size_t>(track.joint)] = sampleTrack(track, t);
}

JointPose blend(const JointPose& a, const JointPose& b, float w) {
    return {glm::slerp(a.rotation, b.rotation, w), a.offset + (b.offset - a.offset) * w};
}

} // namespace qf
