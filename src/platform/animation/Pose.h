#pragma once
// Pose: a procedural pose source. Each track moves one joint of a figure: up to three rotation
// channels (degrees, applied as the engine's Euler angles: z, then x, then y) and three position
// channels (metres, added to the joint's rest position), each a curve over the state's normalised
// time: a constant, a sine wave, or smooth keys. Sampling gives each joint's offset from its rest
// pose; the Animator puts that on the joint's node.
//
//   Curve swing = Curve::wave(0.0f, 30.0f);   // 30 degrees either side, once per loop
//   JointPose p = pose.sample(0.25f)[0];       // a quarter through the loop

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace qf {

/// One channel's value over normalised time t (0..1, one loop of the state).
struct Curve {
    enum class Shape { Constant, Wave, Keys };
    Shape shape = Shape::Constant;
    float mean = 0.0f;                                   ///< the constant, or the wave's centre
    float swing = 0.0f;                                  ///< the wave's amplitude either side of `mean`
    float cycles = 1.0f;                                 ///< waves per loop of the state
    float phase = 0.0f;                                  ///< fraction of a wave the wave is ahead by
    float min = -std::numeric_limits<float>::infinity(); ///< the wave is clamped into min..max
    float max = std::numeric_limits<float>::infinity();
    std::vector<glm::vec2> keys; ///< (t, value), t rising from 0 to 1; eased between neighbours

    static Curve constant(float value);
    static Curve wave(float mean, float swing, float phase = 0.0f, float cycles = 1.0f);
    float sample(float t) const;
};

enum class PoseChannel { RotateX, RotateY, RotateZ, MoveX, MoveY, MoveZ };
inline constexpr std::array<const char*, 6> kPoseChannelNames{"x", "y", "z", "px", "py", "pz"};

struct JointTrack {
    int joint = 0; ///< index into the controller's joint names
    std::array<Curve, 6> channels{};
    std::array<bool, 6> used{};
};

/// A joint's offset from its rest pose.
struct JointPose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};
};

struct Pose {
    std::string name;
    std::vector<JointTrack> tracks;

    /// Writes each track's joint pose at t into `out` (indexed by joint); other joints keep theirs.
    void sample(float t, std::span<JointPose> out) const;
};

/// The joint pose a track gives at t.
JointPose sampleTrack(const JointTrack& track, float t);
/// a to b by weight w (0: a, 1: b).
JointPose blend(const JointPose& a, const JointPose& b, float w);

} // namespace qf
