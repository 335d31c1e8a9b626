#pragma once
// Scalar, vector and rotation helpers for game code, on GLM types. Every angle at this API is in
// degrees. Include it, call `qf::lerp(a, b, t)`, `qf::eulerDegrees({x, y, z})`, and rotate a vector
// with `q * v`.
//
// Axes: right = +X, up = +Y, forward = +Z (a left-handed frame, as game engines usually use). The
// rotation maths is GLM's ordinary quaternion maths, so a positive angle about an axis turns:
//   yaw   (about y): forward (0,0,1) toward +x   (eulerDegrees({0, 90, 0}) * forward = (1,0,0))
//   pitch (about x): forward toward -y          (positive pitch looks down)
//   roll  (about z): up (0,1,0) toward -x
// A rotation built from three angles applies z first, then x, then y: q = qy * qx * qz.
//
// eulerAnglesDegrees reads a rotation back with every angle in [0, 360). Of the two angle triples
// that give one rotation it picks the one whose x lies in [0, 90] or [270, 360) (pitch within
// +-90 degrees), so (180, 0, 0) reads back as (0, 180, 180). At the poles (pitch within about
// 0.0006 degrees of +-90) y and z turn about the same axis and cannot be told apart: x reads as
// exactly 90 or 270, z as 0, and the whole turn about the vertical goes into y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace qf {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ---- Scalars ---------------------------------------------------------------------------------

float clamp01(float v);
/// a + (b - a) * t with t clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
/// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Steps from current toward target by at most maxDelta without passing it; a negative maxDelta
/// moves away.
float moveTowards(float current, float target, float maxDelta);
/// t wrapped into [0, length]; 0 when length <= 0.
float repeat(float t, float length);
/// t bouncing between 0 and length; 0 when length <= 0.
float pingPong(float t, float length);
/// Shortest turn from current to target in degrees, in (-180, 180].
float deltaAngle(float current, float target);
/// Lerp along the shortest turn; t clamped to 0..1. The result is not wrapped.
float lerpAngle(float a, float b, float t);
/// Equal within a relative 1e-6, or an absolute 1e-6 near zero.
bool approximately(float a, float b);

// ---- Smooth-damp -----------------------------------------------------------------------------
// Critically damped smoothing toward target. `velocity` is the caller's state, kept between
// calls; smoothTime is roughly the time to reach the target, in seconds (at least 1e-4);
// deltaTime is the time step in seconds (nothing moves when it is 0 or less). maxSpeed limits
// the speed in units per second; a negative or NaN maxSpeed means no limit. The result never
// overshoots the target: on arrival the velocity is zeroed.

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
/// Smooth-damp of an angle in degrees along the shortest turn; the result is not wrapped.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

// ---- Vectors ---------------------------------------------------------------------------------

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
float distance(glm::vec3 a, glm::vec3 b);
/// The unit vector along v, or zero when v is shorter than 1e-5.
glm::vec3 normalizedOrZero(glm::vec3 v);
/// Unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
float angle(glm::vec3 from, glm::vec3 to);
/// angle(from, to), positive when turning from `from` to `to` is a positive rotation about
/// `axis` (signedAngle(forward, right, up) = +90).
float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
/// v with its component along normal removed; v itself when normal is zero.
glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 normal);

// ---- Rotations -------------------------------------------------------------------------------

/// Rotation of `degrees` about `axis` (need not be unit); identity for a zero axis.
glm::quat angleAxis(float degrees, glm::vec3 axis);
/// z first, then x, then y: q = qy * qx * qz.
glm::quat eulerDegrees(glm::vec3 angles);
/// The inverse of eulerDegrees, each angle in [0, 360); see the top of this header.
glm::vec3 eulerAnglesDegrees(glm::quat q);
/// Spherical interpolation along the shorter arc, t clamped to 0..1. Results are unit length.
glm::quat slerp(glm::quat a, glm::quat b, float t);
glm::quat slerpUnclamped(glm::quat a, glm::quat b, float t);
/// The rotation that turns +Z to `forward` and +Y as near to `up` as it can. Identity for a
/// zero forward; when forward is parallel to up, the shortest turn from +Z to forward.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
/// The shortest rotation turning direction `from` onto direction `to`; identity if either is zero.
glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);
/// Angle in degrees (0..180) of the rotation that takes a to b.
float angleBetween(glm::quat a, glm::quat b);
/// Turns from toward to by at most maxDegreesDelta without passing it.
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta);

} // namespace qf
