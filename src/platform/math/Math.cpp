/*
 * Implements scalar, vector, damping and rotation helpers as functions without state of their own;
 * the velocity kept between damping steps belongs to the caller. The smooth-damp overloads funnel
 * into two limited versions, one scalar and one for vectors, and the angle forms first replace the
 * target with its nearest equivalent. Degenerate input such as a zero axis or an empty range is
 * answered with a fixed result before any division. Rotation steps that are sensitive to rounding
 * run in double and narrow to float at the end.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
// Below this cosine of the pitch, y and z are treated as one axis (about 0.0006 degrees).
constexpr double kGimbalCos = 1e-5;

float toDegrees(double radians) {
    return static_cast<float>(radians * kRadToDeg);
}

// Wraps into [0, 360); a value that rounds up to 360 in float reads as 0, and -0 as 0.
float wrap360(double deg) {
    double d = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

// The axis must already be unit length, as nothing normalizes it here. A quaternion holds the half
// angle: 90 degrees about y gives w and y of 0.7071.
glm::dquat axisRotation(double deg, glm::dvec3 axis) {
    double half = deg * kDegToRad * 0.5;
    glm::dvec3 v = axis * std::sin(half);
    return glm::dquat(std::cos(half), v.x, v.y, v.z);
}

float smoothDampLimited(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN step also returns here, leaving the velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    if (maxSpeed >= 0.0f) { // false for negative and NaN: no limit
        // The speed is limited by shortening the gap the spring sees: maxSpeed 5 with smoothTime
        // 0.5 makes it act as if the target were at most 2.5 away.
        float maxChange = maxSpeed * smoothTime;
        change = std::clamp(change, -maxChange, maxChange);
    }
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two tests agree once the output has reached or passed the real target. Rising from 0 to
    // 10, an output of 10.2 snaps to 10 and drops the velocity, which would otherwise carry on
    // past it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 smoothDampLimited(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 originalTarget = target;
    if (maxSpeed >= 0.0f) {
        float maxChange = maxSpeed * smoothTime;
        float length = glm::length(change);
        // The limit applies to the length, not to each component, so the direction of travel is
        // kept.
        if (length > maxChange) change *= maxChange / length;
    }
    target = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target in the direction of travel.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

} // namespace

// ---- Scalars ---------------------------------------------------------------------------------

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // The range may run downward: for a 10, b 0 and v 2.5 this is -7.5 / -10, or 0.75.
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds toward minus infinity, so negative input wraps upward: -30 over 360 gives 330.
    // The clamp catches rounding that lands just outside the range.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // One full bounce spans twice the length. For length 3, t of 4 stays 4 here and folds back to
    // 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and then
    // becomes -20. Exactly 180 stays positive.
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

bool approximately(float a, float b) {
    // Needed for equal infinities, whose difference is NaN and would fail the tolerance test.
    if (a == b) return true;
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) <= std::max(1e-6f * scale, 1e-6f);
}

// ---- Smooth-damp -----------------------------------------------------------------------------

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return smoothDampLimited(current, target, velocity, smoothTime, -1.0f, deltaTime);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return smoothDampLimited(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    return smoothDampLimited(current, target, velocity, smoothTime, -1.0f, deltaTime);
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return smoothDampLimited(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Going from 350 to 10, the spring chases 370, so it crosses 360 smoothly instead of swinging
    // back through 180.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, deltaTime);
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

// ---- Vectors ---------------------------------------------------------------------------------

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    glm::vec3 d = target - current;
    float length = glm::length(d);
    // The zero-length test matters when maxDistanceDelta is negative: the first test then fails
    // and the division below would be by zero.
    if (length <= maxDistanceDelta || length == 0.0f) return target;
    return current + d * (maxDistanceDelta / length);
}

float distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(b - a);
}

glm::vec3 normalizedOrZero(glm::vec3 v) {
    float length = glm::length(v);
    return length < 1e-5f ? glm::vec3(0.0f) : v / length;
}

float angle(glm::vec3 from, glm::vec3 to) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) return 0.0f;
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot does not.
    return toDegrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    float a = angle(from, to);
    // For exactly opposite directions the cross product is zero, so the angle comes out as +180.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets the normal be any length: (1, 2, 0) against (0, 2, 0)
    // gives (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / n2);
}

// ---- Rotations -------------------------------------------------------------------------------

glm::quat angleAxis(float degrees, glm::vec3 axis) {
    glm::vec3 unit = normalizedOrZero(axis);
    if (unit == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(static_cast<float>(degrees * kDegToRad), unit);
}

glm::quat eulerDegrees(glm::vec3 angles) {
    // Built in double so that whole-degree angles give correctly rounded components.
    glm::dquat q = axisRotation(angles.y, {0.0, 1.0, 0.0}) * axisRotation(angles.x, {1.0, 0.0, 0.0}) *
                   axisRotation(angles.z, {0.0, 0.0, 1.0});
    return glm::quat(glm::normalize(q));
}

glm::vec3 eulerAnglesDegrees(glm::quat rotation) {
    glm::dquat q(rotation);
    double len = glm::length(q);
    if (len == 0.0) return glm::vec3(0.0f);
    q /= len;
    // Entries (row, column) of R = Ry(y) Rx(x) Rz(z), the only ones needed.
    double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    // cos x from the third column rather than sqrt(1 - m12^2), which loses precision near the poles.
    double cosX = std::hypot(m02, m22);
    // Here y and z cannot be separated, so z is fixed at 0 and y is read from the first column,
    // which does not shrink with cos x. m12 is -sin x, so a negative value means +90.
    if (cosX < kGimbalCos) {
        double x = m12 < 0.0 ? 90.0 : -90.0;
        return glm::vec3(wrap360(x), wrap360(std::atan2(-m20, m00) * kRadToDeg), 0.0f);
    }
    // cosX is never negative, which keeps x within 90 degrees of level before wrapping. The other
    // two pairs share the factor cos x, which atan2 cancels.
    return glm::vec3(wrap360(std::atan2(-m12, cosX) * kRadToDeg), wrap360(std::atan2(m02, m22) * kRadToDeg),
                     wrap360(std::atan2(m10, m11) * kRadToDeg));
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

glm::quat slerpUnclamped(glm::quat a, glm::quat b, float t) {
    float d = glm::dot(a, b);
    // b and -b are the same rotation; flipping the sign picks the shorter arc.
    if (d < 0.0f) {
        b = -b;
        d = -d;
    }
    if (d > 0.9995f) return glm::normalize(a + (b - a) * t); // nearly equal: sin(theta) too small
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 f = normalizedOrZero(forward);
    if (f == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 r = glm::cross(up, f); // right = up x forward in this frame
    // With up parallel to forward, or zero, there is no right vector to normalize.
    if (glm::length(r) < 1e-6f) return fromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // The columns are where +X, +Y and +Z end up, so their order must stay right, up, forward.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat fromToRotation(glm::vec3 from, glm::vec3 to) {
    if (normalizedOrZero(from) == glm::vec3(0.0f) || normalizedOrZero(to) == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // In double: for nearly opposite directions 1 + d is tiny, and float would lose it.
    glm::dvec3 f = glm::normalize(glm::dvec3(from));
    glm::dvec3 t = glm::normalize(glm::dvec3(to));
    double d = glm::dot(f, t);
    if (d < -1.0 + 1e-12) {
        // Opposite: any axis at right angles to `from` will do; take a fixed one for determinism.
        glm::dvec3 axis = glm::cross(glm::dvec3(1.0, 0.0, 0.0), f);
        if (glm::length(axis) < 1e-3) axis = glm::cross(glm::dvec3(0.0, 1.0, 0.0), f);
        axis = glm::normalize(axis);
        // A half turn has w = cos 90 = 0 and the unit axis as its vector part.
        return glm::quat(glm::dquat(0.0, axis.x, axis.y, axis.z));
    }
    // s is twice the cosine of the half angle, which avoids any trigonometric call. For directions
    // 90 degrees apart d is 0, s is 1.414, and both w and the vector part's length come to 0.707.
    double s = std::sqrt((1.0 + d) * 2.0);
    glm::dvec3 c = glm::cross(f, t) / s;
    return glm::quat(glm::normalize(glm::dquat(s * 0.5, c.x, c.y, c.z)));
}

float angleBetween(glm::quat a, glm::quat b) {
    glm::quat r = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    float sinHalf = glm::length(glm::vec3(r.x, r.y, r.z));
    // Taking the absolute w treats r and -r as one rotation, which keeps the result within 180
    // degrees.
    return toDegrees(2.0 * std::atan2(sinHalf, std::fabs(r.w)));
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta) {
    float total = angleBetween(from, to);
    if (total <= maxDegreesDelta || total == 0.0f) return glm::normalize(to);
    // With 90 degrees to go and a limit of 30, t is one third. A negative limit gives a negative t
    // and turns away from the target, which is why the unclamped form is used.
    return slerpUnclamped(from, to, maxDegreesDelta / total);
}

} // namespace qf
