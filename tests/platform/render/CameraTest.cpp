/*
 * Checks the camera by its results: where world points land on screen, the order in which cameras
 * draw, and how the projection copes with unusable settings. The view test multiplies the
 * projection with the view taken from a scene node, so a sign error in either one shows up as a
 * point on the wrong side.
 */
#include "platform/render/Camera.h"

#include "support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace qf::test {
namespace {

// Divides by clip.w to reach normalised device coordinates, where x and y run from -1 to 1 across
// the picture. The point must not lie in the eye's own plane, where w is 0 for a perspective
// projection.
glm::vec3 ndc(const glm::mat4& projection, const glm::mat4& view, glm::vec3 world) {
    glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ViewsAlongTheNodesForwardWithItsRightOnTheRight) {
    SceneObject& eye = make("Eye");
    eye.node().setLocalPosition({2, 1, -3});
    eye.node().setEulerAngles({0, 90, 0}); // facing +x: its right is -z
    install();
    const glm::mat4 view = CameraSettings::viewOf(eye.node());
    CameraSettings settings;
    const glm::mat4 projection = settings.projection(16.0f / 9.0f);

    glm::vec3 ahead = ndc(projection, view, eye.node().position() + eye.node().forward() * 10.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // The 2 unit step to the side is taken 10 units ahead, so the point stays in front of the eye
    // and a mirrored view would give a negative x.
    glm::vec3 right = ndc(projection, view,
                          eye.node().position() + eye.node().forward() * 10.0f + eye.node().right() * 2.0f);
    EXPECT_GT(right.x, 0.1f);
    glm::vec3 up =
        ndc(projection, view, eye.node().position() + eye.node().forward() * 10.0f + glm::vec3(0, 2, 0));
    EXPECT_GT(up.y, 0.1f);
    // Nearer things get a smaller depth, and the far plane ends the view.
    glm::vec3 nearer = ndc(projection, view, eye.node().position() + eye.node().forward() * 5.0f);
    EXPECT_LT(nearer.z, ahead.z);
    glm::vec3 beyond = ndc(projection, view, eye.node().position() + eye.node().forward() * 600.0f);
    EXPECT_GT(beyond.z, 1.0f);
}

TEST_F(CameraTest, DrawOrderIsByDepthThenSceneOrderAndSkipsCamerasThatAreNotLive) {
    auto camera = [&](const char* name, float depth) -> Camera& {
        auto& c = make(name).addComponent<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& top = camera("Top", 5);
    Camera& a = camera("A", 0);
    Camera& b = camera("B", 0);
    Camera& low = camera("Low", -1);
    Camera& off = camera("Off", 9);
    Camera& hidden = camera("Hidden", 9);
    install();
    // Both have depth 9 and would come last if they counted, so their absence shows that a
    // disabled component and an inactive object are each skipped.
    off.setEnabled(false);
    hidden.object().setActive(false);
    // Depths run -1, 0, 0, 5. A and B tie at 0 and keep the order in which they were made.
    EXPECT_EQ(Camera::drawOrder(engine), (std::vector<Camera*>{&low, &a, &b, &top}));
    hidden.object().setActive(true);
    EXPECT_EQ(Camera::drawOrder(engine).back(), &hidden);
}

TEST(CameraSettingsTest, ProjectionSurvivesSettingsOutOfRange) {
    struct Case {
        float fov, nearClip, farClip, aspect;
    };
    // In turn: everything zero, an angle too wide with negative distances and aspect, and a near
    // plane behind the far one. Used as they stand, zeros would divide by zero.
    const Case cases[] = {{0, 0, 0, 0}, {500, -1, -5, -2}, {60, 10, 1, 1.5f}};
    for (const Case& c : cases) {
        CameraSettings s;
        s.fieldOfView = c.fov;
        s.nearClip = c.nearClip;
        s.farClip = c.farClip;
        glm::mat4 p = s.projection(c.aspect);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j])) << c.fov << " " << c.nearClip;
    }
}

} // namespace
} // namespace qf::test
