// The debug drawing recorder: nothing kept while off, shapes kept for one frame while on (by the
// front end's request or the authoring flag).

#include "platform/services/DebugDraw.h"
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

const Colour red{1.0f, 0.0f, 0.0f, 1.0f};

TEST(DebugDrawTest, RecordsOnlyWhileOnAndForgetsAtEachFrameStart) {
    AppServices app(false);
    DebugDraw draw(&app);
    draw.line({0, 0, 0}, {1, 0, 0}, red);
    draw.sphere({0, 1, 0}, 0.5f, red);
    EXPECT_TRUE(draw.lines().empty());
    EXPECT_TRUE(draw.spheres().empty());

    draw.setEnabled(true);
    draw.line({0, 0, 0}, {1, 0, 0}, red);
    draw.sphere({0, 1, 0}, 0.5f, red);
    ASSERT_EQ(draw.lines().size(), 1u);
    EXPECT_EQ(draw.lines()[0].to, glm::vec3(1, 0, 0));
    EXPECT_EQ(draw.spheres()[0].radius, 0.5f);
    draw.onFrame(FrameStage::FrameStart, 1.0 / 60.0);
    EXPECT_TRUE(draw.lines().empty());
    EXPECT_TRUE(draw.spheres().empty());

    draw.setEnabled(false);
    app.setAuthoringTool(true); // the authoring flag turns it on as well
    draw.line({0, 0, 0}, {1, 0, 0}, red);
    EXPECT_EQ(draw.lines().size(), 1u);
}

TEST(DebugDrawTest, AFrameThatNobodyClearsStaysBounded) {
    DebugDraw draw;
    draw.setEnabled(true);
    for (std::size_t i = 0; i < DebugDraw::maxShapes + 10; ++i) draw.line({}, {1, 1, 1}, red);
    EXPECT_EQ(draw.lines().size(), DebugDraw::maxShapes);
}

} // namespace
} // namespace qf
