/*
 * Pins down the conventions and edge cases of the maths library: which way positive angles turn,
 * the order of Euler rotations, how angles read back, and how the looking, turning, interpolation
 * and smooth-damp functions behave at their limits. The helpers near, sameRotation and sameAngles
 * carry most of the vector and rotation checks, and each prints both values on failure. Rotations
 * are compared by what they do to the axes, because one rotation can have several sets of angles
 * and two quaternions. Degenerate input, such as zero vectors, opposite directions, empty ranges
 * and a zero time step, must give a defined result.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qf {
namespace {

const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

std::string text(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    // The tolerance applies to the distance between the two points, not to each component. A NaN
    // in either makes the comparison false, so it counts as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << text(actual) << ", expected " << text(expected);
}

// Two rotations are the same when they move the forward and up axes to the same places; this
// does not lean on angleBetween, which is itself under test.
::testing::AssertionResult sameRotation(glm::quat a, glm::quat b, float tolerance = 1e-4f) {
    // Two axes are enough: once forward and up are fixed, the third axis has nowhere else to go.
    // Since q and -q move the axes alike, they count as the same here.
    auto forward = near(a * kForward, b * kForward, tolerance);
    if (!forward) return forward << " (forward axis)";
    auto up = near(a * kUp, b * kUp, tolerance);
    if (!up) return up << " (up axis)";
    return ::testing::AssertionSuccess();
}

// Angles equal modulo 360.
::testing::AssertionResult sameAngles(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // The remainder is the difference to the nearest multiple of 360, from -180 to 180. So
        // 359.9999 against 0 gives -0.0001 and passes.
        double d = std::remainder(static_cast<double>(actual[i]) - expected[i], 360.0);
        if (std::fabs(d) > tolerance) {
            return ::testing::AssertionFailure() << "got " << text(actual) << ", expected " << text(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

glm::quat about(float degrees, glm::vec3 axis) {
    // This goes straight to glm, so expected values do not depend on the library's own angleAxis.
    // The axis must have unit length here.
    return glm::angleAxis(glm::radians(degrees), axis);
}

// ---- Axis conventions ------------------------------------------------------------------------

TEST(MathTest, PositiveAnglesTurnTheAxesTheDocumentedWay) {
    // A row turns the input vector by the angles and states where it must end up.
    struct Case {
        glm::vec3 angles;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, kForward, kRight}, // yaw turns forward toward +x
        {{0, -90, 0}, kForward, -kRight},
        {{90, 0, 0}, kForward, -kUp}, // pitch turns forward toward -y (looks down)
        {{0, 0, 90}, kUp, -kRight},   // roll turns up toward -x
        {{0, 180, 0}, kForward, -kForward},
        {{0, 90, 0}, kRight, -kForward},
        {{0, 0, 0}, glm::vec3(1, 2, 3), {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(eulerDegrees(c.angles) * c.input, c.expected)) << "angles " << text(c.angles);
    }
    EXPECT_TRUE(near(angleAxis(90.0f, kUp) * kForward, kRight));
    EXPECT_TRUE(near(angleAxis(90.0f, glm::vec3(0, 5, 0)) * kForward, kRight)) << "axis need not be unit";
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    const std::vector<glm::vec3> angles = {{30, 45, 60}, {-20, 170, 5}, {80, -135, -90}, {10, 0, 45}};
    const glm::vec3 v(0.3f, -1.2f, 2.0f);
    for (glm::vec3 a : angles) {
        // In a quaternion product the rightmost factor acts first, so qy * qx * qz turns about z,
        // then x, then y.
        glm::quat qx = about(a.x, kRight), qy = about(a.y, kUp), qz = about(a.z, kForward);
        glm::quat q = eulerDegrees(a);
        EXPECT_TRUE(sameRotation(q, qy * qx * qz)) << text(a);
        // Turning the vector one factor at a time checks the order without relying on the
        // quaternion product.
        EXPECT_TRUE(near(q * v, qy * (qx * (qz * v)), 1e-4f)) << text(a);
        // The order matters for these angles, so the comparison above can fail.
        EXPECT_FALSE(sameRotation(q, qz * qx * qy, 1e-2f)) << text(a);
    }
}

TEST(MathTest, AngleAxisWithZeroAxisIsIdentity) {
    // A zero axis has no direction, and scaling it to unit length would divide by zero. The glm
    // constructor takes w first, so (1, 0, 0, 0) is the identity.
    EXPECT_TRUE(sameRotation(angleAxis(45.0f, glm::vec3(0.0f)), glm::quat(1, 0, 0, 0)));
}

// ---- Reading angles back ---------------------------------------------------------------------

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    // Reading back need not return the angles put in. A pitch of 100 tips past the vertical and
    // reads as 80 with the other two angles turned by 180, which is the same rotation.
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},     {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},       {{0, 0, -45}, {0, 0, 315}},
        {{180, 0, 0}, {0, 180, 180}},   {{100, 0, 0}, {80, 180, 180}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}}, {{-1e-4f, 0, 0}, {359.9999f, 0, 0}},
    };
    for (const Case& c : cases) {
        glm::vec3 got = eulerAnglesDegrees(eulerDegrees(c.in));
        // Here the comparison is not modulo 360: an angle of 360 in place of 0 would fail.
        EXPECT_TRUE(near(got, c.out, 2e-3f)) << "from " << text(c.in) << ": " << text(got);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            // The upper bound is strict. Adding 360 to a tiny negative angle can round to exactly
            // 360 in float, and that must not be returned.
            EXPECT_LT(got[i], 360.0f);
        }
    }
}

// For a pitch strictly between -90 and 90 the three angles are unique up to full turns, so the
// same angles must come back and not merely the same rotation.
TEST(MathTest, EulerRoundTripKeepsAnglesAwayFromThePoles) {
    for (float x : {-85.0f, -45.0f, -10.0f, 0.0f, 0.5f, 33.0f, 89.0f}) {
        for (float y : {0.0f, 30.0f, 135.0f, -170.0f, 359.0f}) {
            for (float z : {0.0f, -60.0f, 90.0f, 179.0f}) {
                glm::vec3 a(x, y, z);
                EXPECT_TRUE(sameAngles(eulerAnglesDegrees(eulerDegrees(a)), a)) << "from " << text(a);
            }
        }
    }
}

TEST(MathTest, EulerRoundTripRebuildsTheSameRotationEverywhere) {
    // Includes the poles and their neighbourhood, where the angles may differ but the rotation not.
    for (float x :
         {-180.0f, -90.0f, -89.9999f, -89.9f, 0.0f, 89.99f, 89.9999f, 90.0f, 90.0001f, 135.0f, 270.0f}) {
        for (float y : {0.0f, 45.0f, -120.0f}) {
            for (float z : {0.0f, 30.0f, -150.0f}) {
                glm::quat q = eulerDegrees({x, y, z});
                glm::vec3 back = eulerAnglesDegrees(q);
                // The angles are turned into a rotation again and compared as such, since near the
                // poles many triples describe the same one.
                EXPECT_TRUE(sameRotation(eulerDegrees(back), q))
                    << "from " << text({x, y, z}) << " read " << text(back);
            }
        }
    }
}

TEST(MathTest, EulerAtThePolesPutsTheVerticalTurnIntoY) {
    // With the pitch at a pole, y and z turn about the same line and only their combination
    // counts. At +90 the input y = 30, z = 20 reads as y = 30 - 20 = 10; at -90 it reads as 30 +
    // 20 = 50, with the pitch given as 270.
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    // At x = +90, z turns the same way as -y; at x = -90, as +y.
    const std::vector<Case> cases = {
        {{90, 30, 0}, {90, 30, 0}}, {{90, 30, 20}, {90, 10, 0}},    {{-90, 30, 20}, {270, 50, 0}},
        {{90, 0, 0}, {90, 0, 0}},   {{270, 200, 0}, {270, 200, 0}},
    };
    for (const Case& c : cases) {
        glm::vec3 got = eulerAnglesDegrees(eulerDegrees(c.in));
        EXPECT_TRUE(sameAngles(got, c.out)) << "from " << text(c.in);
        // Exactly zero, not nearly: the whole turn is reported in y.
        EXPECT_EQ(got.z, 0.0f);
    }
}

// ---- Looking and turning ---------------------------------------------------------------------

TEST(MathTest, LookRotationMatchesEulerRotation) {
    for (glm::vec3 a : std::vector<glm::vec3>{
             {0, 0, 0}, {0, 90, 0}, {30, -45, 0}, {-60, 170, 0}, {10, 20, 30}, {-45, 300, -80}}) {
        glm::quat q = eulerDegrees(a);
        // The rotated forward and up axes hold the full rotation, so building it from them must
        // return q, roll included.
        EXPECT_TRUE(sameRotation(lookRotation(q * kForward, q * kUp), q)) << text(a);
        // Only without roll does the default up direction lead back to q; a rolled rotation needs
        // its own up vector.
        if (a.z == 0.0f) {
            EXPECT_TRUE(sameRotation(lookRotation(q * kForward), q)) << "default up " << text(a);
        }
    }
    EXPECT_TRUE(sameAngles(eulerAnglesDegrees(lookRotation(kRight)), {0, 90, 0}));
    // Equal parts down and forward make 45 degrees, and looking down is a positive pitch.
    EXPECT_TRUE(sameAngles(eulerAnglesDegrees(lookRotation(glm::vec3(0, -1, 1))), {45, 0, 0}))
        << "looks down";
}

TEST(MathTest, LookRotationDegenerateCases) {
    // No direction to look in gives the identity.
    EXPECT_TRUE(sameRotation(lookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0)));
    // Forward along up: still faces forward, by the shortest turn from +z.
    EXPECT_TRUE(near(lookRotation(kUp) * kForward, kUp));
    EXPECT_TRUE(near(lookRotation(glm::vec3(0, -3, 0)) * kForward, -kUp));
    // A zero up vector says nothing about roll, yet the result must still face forward.
    EXPECT_TRUE(near(lookRotation(glm::vec3(0, 0, 2), glm::vec3(0.0f)) * kForward, kForward));
}

// Opposite directions are the hard rows: their cross product is zero, so it gives no axis to turn
// about. Any half turn that lands on the target is accepted, because only the landing point and
// the unit length are checked.
TEST(MathTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        glm::vec3 from, to;
    };
    const std::vector<Case> cases = {
        {kForward, kRight},
        {kForward, -kForward},
        {kRight, -kRight},
        {kUp, -kUp},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {kForward, kForward},
        {{0, 0, 5}, {0, 0.001f, -1}},
    };
    for (const Case& c : cases) {
        glm::quat q = fromToRotation(c.from, c.to);
        // The inputs have different lengths, and only their directions matter, so both are
        // normalised for the comparison.
        EXPECT_TRUE(near(q * glm::normalize(c.from), glm::normalize(c.to), 1e-4f))
            << text(c.from) << " -> " << text(c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sameRotation(fromToRotation(glm::vec3(0.0f), kUp), glm::quat(1, 0, 0, 0)));
}

TEST(MathTest, AngleBetweenRotations) {
    EXPECT_NEAR(angleBetween(glm::quat(1, 0, 0, 0), about(70.0f, glm::normalize(glm::vec3(1, 2, 3)))), 70.0f,
                1e-3f);
    // A turn of 350 degrees one way is a turn of 10 the other way.
    EXPECT_NEAR(angleBetween(about(350.0f, kUp), glm::quat(1, 0, 0, 0)), 10.0f, 1e-3f)
        << "the shorter way round";
    glm::quat q = eulerDegrees({10, 20, 30});
    EXPECT_NEAR(angleBetween(q, -q), 0.0f, 1e-3f) << "q and -q are one rotation";
    // The cosine of half of 0.01 degrees differs from 1 by only about 4e-9, which a float cannot
    // hold, so an angle taken from that cosine in float would come out as 0.
    EXPECT_NEAR(angleBetween(q, q * about(0.01f, kRight)), 0.01f, 1e-4f) << "small angles keep precision";
}

TEST(MathTest, SlerpEndpointsClampingAndShortestPath) {
    glm::quat a(1, 0, 0, 0);
    glm::quat b = about(90.0f, kUp);
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.0f), a));
    EXPECT_TRUE(sameRotation(slerp(a, b, 1.0f), b));
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), about(45.0f, kUp)));
    EXPECT_TRUE(sameRotation(slerp(a, b, -1.0f), a)) << "t clamped below";
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b)) << "t clamped above";
    // Without the clamp, t = 2 carries on along the same arc to twice 90 degrees, and t = -0.5
    // goes 45 degrees backwards.
    EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, 2.0f), about(180.0f, kUp)));
    EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, -0.5f), about(-45.0f, kUp)));
    EXPECT_TRUE(sameRotation(slerp(a, -b, 0.5f), about(45.0f, kUp))) << "-b is the same rotation as b";
    // A turn of 270 degrees about up is the same as -90, so halfway along the shorter arc is -45
    // and not 135.
    EXPECT_TRUE(sameRotation(slerp(a, about(270.0f, kUp), 0.5f), about(-45.0f, kUp))) << "shorter arc";
    // The ends are almost equal here, where the usual slerp formula divides by a sine close to
    // zero; the tight tolerance shows that precision is kept.
    EXPECT_TRUE(sameRotation(slerp(a, about(0.01f, kUp), 0.5f), about(0.005f, kUp), 1e-6f));
    EXPECT_NEAR(glm::length(slerp(a, eulerDegrees({40, 100, -20}), 0.37f)), 1.0f, 1e-5f);
}

TEST(MathTest, RotateTowardsStepsWithoutPassing) {
    glm::quat from(1, 0, 0, 0);
    glm::quat to = about(90.0f, kUp);
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 10.0f), about(10.0f, kUp)));
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 500.0f), to));
    EXPECT_TRUE(sameRotation(rotateTowards(to, to, 1.0f), to));
    glm::quat q = from;
    int steps = 0;
    // The loop ends only when the angle is exactly zero, so the last step has to land on the
    // target itself. Twelve steps of 7 degrees make 84, and the thirteenth covers the remaining 6.
    // The limit of 100 stops a turn that never arrives.
    while (angleBetween(q, to) > 0.0f && steps < 100) {
        q = rotateTowards(q, to, 7.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 13); // ceil(90 / 7)
}

// ---- Vectors ---------------------------------------------------------------------------------

TEST(MathTest, VectorAngles) {
    EXPECT_NEAR(angle(kRight, kUp), 90.0f, 1e-4f);
    EXPECT_NEAR(angle(kRight, glm::vec3(-2, 0, 0)), 180.0f, 1e-4f);
    EXPECT_NEAR(angle(glm::vec3(1, 0, 0), glm::vec3(1, 1, 0)), 45.0f, 1e-4f);
    // An offset of 1e-4 is an angle of about 1e-4 radians, or 0.0057296 degrees. Its cosine rounds
    // to 1 in float, so this needs a method that does not rest on the cosine alone.
    EXPECT_NEAR(angle(kRight, glm::vec3(1, 1e-4f, 0)), 0.0057296f, 1e-6f) << "nearly parallel";
    // A zero vector has no direction; the answer is defined as 0.
    EXPECT_EQ(angle(glm::vec3(0.0f), kUp), 0.0f);
    // The sign depends on the axis it is seen from, so swapping the two vectors or reversing the
    // axis flips it.
    EXPECT_NEAR(signedAngle(kForward, kRight, kUp), 90.0f, 1e-4f) << "same sense as a positive yaw";
    EXPECT_NEAR(signedAngle(kRight, kForward, kUp), -90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(kForward, kRight, -kUp), -90.0f, 1e-4f);
    glm::vec3 turned = eulerDegrees({0, 33, 0}) * kForward;
    EXPECT_NEAR(signedAngle(kForward, turned, kUp), 33.0f, 1e-3f);
}

TEST(MathTest, VectorHelpers) {
    EXPECT_TRUE(near(projectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3})) << "normal need not be unit";
    // A zero normal describes no plane, so the vector comes back unchanged.
    EXPECT_TRUE(near(projectOnPlane({1, 2, 3}, glm::vec3(0.0f)), {1, 2, 3}));
    EXPECT_TRUE(near(normalizedOrZero({3, 4, 0}), {0.6f, 0.8f, 0}));
    // Very short vectors count as zero, so a length of 1e-6 is not blown up to a unit vector of
    // noise.
    EXPECT_TRUE(near(normalizedOrZero({1e-6f, 0, 0}), glm::vec3(0.0f)));
    EXPECT_FLOAT_EQ(distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_TRUE(near(lerp(glm::vec3(0), glm::vec3(10, 20, 30), 2.0f), {10, 20, 30}));
    EXPECT_TRUE(near(lerp(glm::vec3(0), glm::vec3(10, 20, 30), 0.5f), {5, 10, 15}));
    EXPECT_TRUE(near(lerpUnclamped(glm::vec3(0), glm::vec3(10, 20, 30), -1.0f), {-10, -20, -30}));
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0). In the next check a step
    // of 9 is longer than the way, and the result stops on the target.
    EXPECT_TRUE(near(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(near(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 9.0f), {3, 4, 0}));
}

// ---- Scalars ---------------------------------------------------------------------------------

TEST(MathTest, ScalarHelpers) {
    struct Case {
        const char* what;
        float got, expected;
    };
    // Some rows worked out: repeat(725, 360) takes off two full turns and leaves 5; pingPong(3, 2)
    // has gone 1 past the top and comes back to 1; deltaAngle gives +180 for a half turn either
    // way; lerpAngle(350, 10, 0.5) adds half of the 20 degree difference and stays at 360, as
    // results are not wrapped.
    const std::vector<Case> cases = {
        {"lerp clamps below", lerp(2, 4, -1), 2},
        {"lerp middle", lerp(2, 4, 0.25f), 2.5f},
        {"lerp clamps above", lerp(2, 4, 3), 4},
        {"lerpUnclamped", lerpUnclamped(2, 4, 3), 8},
        {"inverseLerp", inverseLerp(2, 4, 3), 0.5f},
        {"inverseLerp clamps", inverseLerp(2, 4, 10), 1},
        {"inverseLerp reversed", inverseLerp(4, 2, 3.5f), 0.25f},
        {"inverseLerp empty range", inverseLerp(2, 2, 2), 0},
        {"clamp01", clamp01(-0.5f), 0},
        {"moveTowards step", moveTowards(0, 10, 3), 3},
        {"moveTowards down", moveTowards(0, -10, 3), -3},
        {"moveTowards arrives", moveTowards(9, 10, 3), 10},
        {"moveTowards negative moves away", moveTowards(0, 10, -2), -2},
        {"repeat", repeat(725, 360), 5},
        {"repeat negative", repeat(-10, 360), 350},
        {"repeat zero length", repeat(5, 0), 0},
        {"pingPong rising", pingPong(1.5f, 2), 1.5f},
        {"pingPong falling", pingPong(3, 2), 1},
        {"pingPong bottom", pingPong(4, 2), 0},
        {"pingPong negative", pingPong(-1, 2), 1},
        {"deltaAngle across 0", deltaAngle(350, 10), 20},
        {"deltaAngle back across 0", deltaAngle(10, 350), -20},
        {"deltaAngle half turn", deltaAngle(0, 180), 180},
        {"deltaAngle half turn other way", deltaAngle(0, -180), 180},
        {"deltaAngle many turns", deltaAngle(0, 725), 5},
        {"lerpAngle across 0", lerpAngle(350, 10, 0.5f), 360},
        {"lerpAngle clamps", lerpAngle(350, 10, 2), 370},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;
}

TEST(MathTest, Approximately) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    // The difference of 0.5 is large in itself but only 5e-7 of the value, so the tolerance has to
    // grow with the numbers.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f)) << "relative at large values";
    EXPECT_TRUE(approximately(0.0f, 5e-7f)) << "absolute near zero";
    EXPECT_FALSE(approximately(1.0f, 1.0001f));
    EXPECT_FALSE(approximately(0.0f, 1e-5f));
}

// ---- Smooth-damp -----------------------------------------------------------------------------

TEST(MathTest, SmoothDampFirstStepMatchesTheClosedForm) {
    // smoothTime 1, dt 0.1: omega 2, x 0.2, decay 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
    float velocity = 0.0f;
    // The offset from the target is -1 and the velocity term (0 + 2 * -1) * 0.1 = -0.2. The value
    // becomes 1 - 1.2 * decay, about 0.0173, and the velocity 2 * 0.2 * decay, about 0.328. The
    // velocity is passed by reference and carried from call to call.
    float out = smoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.1f);
    double decay = 1.0 / 1.22108;
    EXPECT_NEAR(out, 1.0 - 1.2 * decay, 1e-6);
    EXPECT_NEAR(velocity, 0.4 * decay, 1e-6);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    for (float smoothTime : {0.05f, 0.3f, 1.0f}) {
        // The step of 0.25 s is five times the shortest smooth time, a case in which a simple
        // integration step could swing past the target.
        for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 0.25f}) {
            float value = -5.0f, velocity = 0.0f, previous = value;
            for (int i = 0; i < static_cast<int>(20.0f / dt); ++i) {
                value = smoothDamp(value, 3.0f, velocity, smoothTime, dt);
                ASSERT_LE(value, 3.0f) << "overshoot, smoothTime " << smoothTime << " dt " << dt;
                ASSERT_GE(value, previous) << "turned back";
                previous = value;
            }
            EXPECT_NEAR(value, 3.0f, 1e-4f) << "smoothTime " << smoothTime << " dt " << dt;
        }
    }
}

TEST(MathTest, SmoothDampSnapsToTargetAndStopsWhenItWouldPass) {
    // A velocity carried in from elsewhere would fling the value past the target in one step.
    float velocity = 100.0f;
    // By the closed form above, x is 2 and the decay 1 / 6.8, so the value would reach about 2.03.
    // It must stop at exactly 1 and drop its velocity, or the next step would carry it away again.
    float out = smoothDamp(0.0f, 1.0f, velocity, 0.1f, 0.1f);
    EXPECT_EQ(out, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathTest, SmoothDampHonoursMaxSpeed) {
    const float dt = 1.0f / 60.0f, maxSpeed = 2.0f;
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
        // In this overload the speed limit comes before the time step; in the shorter call the
        // fifth argument is the time step.
        float next = smoothDamp(value, 100.0f, velocity, 0.5f, maxSpeed, dt);
        ASSERT_LE((next - value) / dt, maxSpeed * 1.001f) << "step " << i;
        ASSERT_LE(velocity, maxSpeed * 1.001f) << "step " << i;
        value = next;
    }
    // 600 steps of 1/60 s make 10 s, so the limit of 2 allows at most 20. The value must end
    // between 18 and 20.
    EXPECT_GT(value, 0.9f * maxSpeed * 10.0f) << "should move at close to the limit";
    EXPECT_LT(value, maxSpeed * 10.0f);
    // Unlimited: the same 10 s would get essentially all the way.
    float free = 0.0f, freeVelocity = 0.0f;
    for (int i = 0; i < 600; ++i) free = smoothDamp(free, 100.0f, freeVelocity, 0.5f, kInfinity, dt);
    EXPECT_NEAR(free, 100.0f, 1e-3f);
}

TEST(MathTest, SmoothDampIgnoresZeroTimeStep) {
    float velocity = 4.0f;
    // The value already sits on the target, so working out a velocity from the distance moved
    // would divide zero by zero. A zero step must leave both value and velocity alone.
    EXPECT_EQ(smoothDamp(2.0f, 2.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 4.0f) << "no NaN from dividing by the step";
    glm::vec3 v(1.0f);
    EXPECT_TRUE(near(smoothDamp(glm::vec3(2.0f), glm::vec3(2.0f), v, 0.3f, 0.0f), glm::vec3(2.0f)));
    EXPECT_TRUE(near(v, glm::vec3(1.0f)));
}

TEST(MathTest, SmoothDampIsCloseToFrameRateIndependent) {
    auto run = [](float dt) {
        float value = 0.0f, velocity = 0.0f;
        // Both runs cover 0.5 s, in 15 steps and in 60. Rounding guards the count against a
        // quotient just under a whole number, which a plain cast would cut by one.
        for (int i = 0; i < static_cast<int>(std::lround(0.5f / dt)); ++i) {
            value = smoothDamp(value, 1.0f, velocity, 0.3f, dt);
        }
        return value;
    };
    EXPECT_NEAR(run(1.0f / 30.0f), run(1.0f / 120.0f), 5e-3f);
}

TEST(MathTest, SmoothDampVectorConvergesAndHonoursMaxSpeed) {
    const glm::vec3 start(0.0f), target(3.0f, -4.0f, 12.0f);
    const float dt = 1.0f / 60.0f;
    glm::vec3 value = start, velocity(0.0f);
    for (int i = 0; i < 600; ++i) {
        value = smoothDamp(value, target, velocity, 0.2f, dt);
        // While the remaining offset still points the same way as the whole path, the target has
        // not been passed. The dot product turns negative once it is.
        ASSERT_GE(glm::dot(target - value, target - start), 0.0f) << "passed the target at step " << i;
    }
    EXPECT_TRUE(near(value, target, 1e-3f));
    EXPECT_LT(glm::length(velocity), 1e-3f);

    value = start;
    velocity = glm::vec3(0.0f);
    for (int i = 0; i < 120; ++i) {
        glm::vec3 next = smoothDamp(value, target, velocity, 0.2f, 1.5f, dt);
        // The limit applies to the length of the movement, not to each component by itself.
        ASSERT_LE(glm::length(next - value) / dt, 1.5f * 1.001f);
        value = next;
    }
    // In 2 s at 1.5 the value can cover at most 3 of the 13 units to the target, so the limit is
    // in force all the way and at least 2.7 must be covered.
    EXPECT_GT(glm::length(value), 0.9f * 1.5f * 2.0f);
}

TEST(MathTest, SmoothDampAngleTakesTheShortWay) {
    float value = 350.0f, velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // The target of 10 lies 20 degrees ahead of 350, so the value climbs through 360 and
        // settles at 370. It is not wrapped back to 10, which is what lets the check below demand
        // that it never falls.
        float next = smoothDampAngle(value, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_GE(next, value) << "turned the long way";
        value = next;
    }
    EXPECT_NEAR(value, 370.0f, 1e-3f);
}

} // namespace
} // namespace qf
