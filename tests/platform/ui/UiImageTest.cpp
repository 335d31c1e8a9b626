/*
 * Checks that an image's fill amount stays between 0 and 1 whether it is assigned in code or
 * decoded from scene data through its field description. Data of the wrong kind is refused with a
 * reason and leaves the old value in place.
 */
#include "UiTestWorld.h"

#include "platform/core/ComponentType.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(UiImageFill, FillAmountIsClampedFromCodeAndFromData) {
    struct Case {
        double given;
        float kept;
    };
    // Values outside the range move to the nearer end, -0.5 to 0 and 1.7 to 1; those inside are
    // kept.
    const Case cases[] = {{-0.5, 0.0f}, {0.0, 0.0f}, {0.3, 0.3f}, {1.0, 1.0f}, {1.7, 1.0f}};
    UiWorld w;
    auto& image = w.engine.createObject("Bar", &w.canvas).addComponent<UiImage>();
    const FieldInfo* field = image.type().field("fillAmount");
    ASSERT_NE(field, nullptr);
    NoRefCodec refs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        image.fillAmount = static_cast<float>(c.given);
        EXPECT_FLOAT_EQ(image.fillAmount, c.kept);
        // Moves the value away from the result of the assignment above, so the next check depends
        // on decode alone.
        image.fillAmount = 0.5f;
        ASSERT_FALSE(field->decode(&image, Json(c.given), refs));
        EXPECT_FLOAT_EQ(image.fillAmount, c.kept);
        // Encoding gives the clamped value, not the one that was read.
        EXPECT_FLOAT_EQ(field->encode(&image, refs).get<float>(), c.kept);
    }
}

TEST(UiImageFill, NonNumberFillIsRejectedAndLeavesTheValue) {
    UiWorld w;
    auto& image = w.engine.createObject("Bar", &w.canvas).addComponent<UiImage>();
    // A value set beforehand makes it visible if the failed decode changes it.
    image.fillAmount = 0.25f;
    NoRefCodec refs;
    auto error = image.type().field("fillAmount")->decode(&image, Json("full"), refs);
    ASSERT_TRUE(error);
    EXPECT_NE(error->reason.find("expected a number"), std::string::npos);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
}

} // namespace
} // namespace qf::test
