/*
 * Compares each easing curve with values worked out beforehand, then checks how progress outside 0
 * to 1, a progress that is not a number and an unknown curve are handled. One table drives the
 * main test, so a new curve is covered by adding its row.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// The two inner points lie on either side of the middle, so curves made of two halves have both
// tested: InOutQuad gives 2 * 0.3^2 = 0.18 and 1 - 2 * 0.3^2 = 0.82. Values may leave the range 0
// to 1, as the Back rows do.
struct EaseCase {
    Ease kind;
    float at0, at03, at07, at1;
};

// The textbook formulas worked out at 0, 0.3, 0.7 and 1.
constexpr EaseCase easeCases[] = {
    {Ease::Linear, 0.0f, 0.3f, 0.7f, 1.0f},
    {Ease::InQuad, 0.0f, 0.09f, 0.49f, 1.0f},
    {Ease::OutQuad, 0.0f, 0.51f, 0.91f, 1.0f},
    {Ease::InOutQuad, 0.0f, 0.18f, 0.82f, 1.0f},
    {Ease::InCubic, 0.0f, 0.027f, 0.343f, 1.0f},
    {Ease::OutCubic, 0.0f, 0.657f, 0.973f, 1.0f},
    {Ease::InOutCubic, 0.0f, 0.108f, 0.892f, 1.0f},
    {Ease::InQuart, 0.0f, 0.0081f, 0.2401f, 1.0f},
    {Ease::OutQuart, 0.0f, 0.7599f, 0.9919f, 1.0f},
    {Ease::InOutQuart, 0.0f, 0.0648f, 0.9352f, 1.0f},
    {Ease::InQuint, 0.0f, 0.00243f, 0.16807f, 1.0f},
    {Ease::OutQuint, 0.0f, 0.83193f, 0.99757f, 1.0f},
    {Ease::InOutQuint, 0.0f, 0.03888f, 0.96112f, 1.0f},
    {Ease::InSine, 0.0f, 0.1089935f, 0.5460095f, 1.0f},
    {Ease::OutSine, 0.0f, 0.4539905f, 0.8910065f, 1.0f},
    {Ease::InOutSine, 0.0f, 0.2061074f, 0.7938926f, 1.0f},
    {Ease::InExpo, 0.0f, 0.0078125f, 0.125f, 1.0f},
    {Ease::OutExpo, 0.0f, 0.875f, 0.9921875f, 1.0f},
    {Ease::InOutExpo, 0.0f, 0.03125f, 0.96875f, 1.0f},
    {Ease::InCirc, 0.0f, 0.0460608f, 0.2858572f, 1.0f},
    {Ease::OutCirc, 0.0f, 0.7141428f, 0.9539392f, 1.0f},
    {Ease::InOutCirc, 0.0f, 0.1f, 0.9f, 1.0f},
    {Ease::InBounce, 0.0f, 0.069375f, 0.319375f, 1.0f},
    {Ease::OutBounce, 0.0f, 0.680625f, 0.930625f, 1.0f},
    {Ease::InOutBounce, 0.0f, 0.045f, 0.955f, 1.0f},
    {Ease::InBack, 0.0f, -0.0801995f, 0.0928677f, 1.0f},
    {Ease::OutBack, 0.0f, 0.9071323f, 1.0801995f, 1.0f},
    {Ease::InOutBack, 0.0f, -0.0788335f, 1.0788335f, 1.0f},
    {Ease::InElastic, 0.0f, -0.0039062f, 0.125f, 1.0f},
    {Ease::OutElastic, 0.0f, 0.875f, 1.0039062f, 1.0f},
    {Ease::InOutElastic, 0.0f, 0.0239389f, 0.9760611f, 1.0f},
    {Ease::Spring, 0.0f, 0.7614199f, 1.02208f, 1.0f},
    // Hits that die away: back at the start at both ends.
    {Ease::Shake, 0.0f, 0.6657396f, -0.285317f, 0.0f},
    {Ease::Punch, 0.0f, 0.0f, 0.0067658f, 0.0f},
};

TEST(Ease, EveryCurveMeetsItsFormulaAtTheEndsAndInBetween) {
    // A curve added without a row here stops the build.
    static_assert(std::size(easeCases) == easeCount, "one row per curve");
    for (const EaseCase& c : easeCases) {
        // The name is looked up by the enum's number, so the entries must stand in the order of
        // the enumerators.
        SCOPED_TRACE(EnumTraits<Ease>::entries[static_cast<std::size_t>(c.kind)].name);
        EXPECT_NEAR(ease(c.kind, 0.0f), c.at0, 1e-5f);
        EXPECT_NEAR(ease(c.kind, 0.3f), c.at03, 1e-5f);
        EXPECT_NEAR(ease(c.kind, 0.7f), c.at07, 1e-5f);
        EXPECT_NEAR(ease(c.kind, 1.0f), c.at1, 1e-5f);
    }
}

TEST(Ease, ProgressOutsideTheTweenIsClampedAndAnUnknownKindIsLinear) {
    EXPECT_FLOAT_EQ(ease(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease(Ease::InQuad, 2.0f), 1.0f);
    // Not-a-number counts as the start of the tween, so it cannot spread into the animated value.
    EXPECT_FLOAT_EQ(ease(Ease::OutBounce, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ(ease(static_cast<Ease>(99), 0.25f), 0.25f);
    // This point is on the second arc of the bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625.
    EXPECT_NEAR(ease(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
}

} // namespace
} // namespace qf::test
