// The drawing components as a scene file sets them: every engine knows them, and their fields
// read the way the level generator writes them.

#include "app/EngineAssembly.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestFixture.h"

namespace qf::test {
namespace {

class RenderComponentsTest : public SceneFixture {};

// Loads one scene that sets fields of four component types, then reads them back from the live
// components. The values differ from what a plain default would likely be, so a field that was
// skipped on loading shows up.
TEST_F(RenderComponentsTest, ScenesSetMeshesCamerasAndLights) {
    writeScene("Look", R"({"objects": [
      {"name": "Pill", "position": [1, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
        "primitive": "Capsule", "center": [0, 0.9, 0], "size": [0.7, 1.8, 0.7],
        "colour": "#ff000080", "texture": "textures/skin.png", "tiling": 1.5, "lit": false,
        "visible": false}}]},
      {"name": "Ramp", "components": [{"type": "MeshRenderer", "fields": {
        "primitive": "Mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 1]], "triangles": [0, 1, 2]}}]},
      {"name": "Eye", "components": [{"type": "Camera", "fields": {
        "fieldOfView": 70, "nearClip": 0.1, "farClip": 80, "depth": 2, "clearFlags": "DepthOnly",
        "clearColour": [0.1, 0.2, 0.3]}}]},
      {"name": "Sun", "components": [{"type": "DirectionalLight", "fields": {
        "direction": [0, -2, 0], "colour": "#ffc890", "ambient": [0.2, 0.2, 0.3],
        "groundAmbient": [0.3, 0.2, 0.1], "intensity": 0.5}},
        {"type": "Sky", "fields": {"zenith": "#000040", "horizon": "#ff8000", "fogDensity": 0.03}}]}
    ]})");
    // loadNow returns the problems it met, so an empty result means success. The lookups below
    // dereference findObject directly and rely on this check having stopped the test otherwise.
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow(sceneFile("Look")).empty());
    auto* pill = engine_->findObject("Pill")->component<MeshRenderer>();
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->primitive, MeshShape::Capsule);
    EXPECT_EQ(pill->size, glm::vec3(0.7f, 1.8f, 0.7f));
    // The last two hex digits of the colour are its alpha: 0x80 is 128 out of 255. Being below 1,
    // it also makes the renderer transparent.
    EXPECT_NEAR(pill->colour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(pill->isTransparent());
    EXPECT_EQ(pill->texture.path, "textures/skin.png");
    EXPECT_EQ(pill->tiling, 1.5f);
    EXPECT_FALSE(pill->lit);
    EXPECT_FALSE(pill->visible);
    // A capsule's size is built into its mesh; the matrix only places it.
    EXPECT_EQ(pill->meshToWorld() * glm::vec4(0, 0, 0, 1), glm::vec4(1, 0.9f, 0, 1));
    // Half of the 0.7 width.
    EXPECT_EQ(pill->capsuleRadius(), 0.35f);

    auto* ramp = engine_->findObject("Ramp")->component<MeshRenderer>();
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->triangles, (std::vector<int>{0, 1, 2}));

    auto* eye = engine_->findObject("Eye")->component<Camera>();
    ASSERT_TRUE(eye);
    CameraSettings s = eye->settings();
    EXPECT_EQ(s.fieldOfView, 70.0f);
    EXPECT_EQ(s.farClip, 80.0f);
    EXPECT_EQ(s.clear, CameraClear::DepthOnly);
    EXPECT_EQ(eye->depth, 2.0f);

    // The light comes back as a plain value, while the sky further down is optional, because a
    // scene without a sky has no settings to give.
    LightSettings light = DirectionalLight::current(*engine_);
    EXPECT_EQ(light.direction, glm::vec3(0, -1, 0)); // normalised
    EXPECT_EQ(light.intensity, 0.5f);
    EXPECT_EQ(light.groundAmbient.r, 0.3f);

    std::optional<SkySettings> sky = Sky::current(*engine_);
    ASSERT_TRUE(sky);
    // 0x40 is 64 and, in the horizon's green, 0x80 is 128. Both are divided by 255 with no other
    // conversion, so the comparison can be exact.
    EXPECT_EQ(sky->zenith.b, 64.0f / 255.0f);
    EXPECT_EQ(sky->horizon.g, 128.0f / 255.0f);
    EXPECT_EQ(sky->fogDensity, 0.03f);
    EXPECT_EQ(sky->below.r, SkySettings{}.below.r); // unset: the default
    // Deactivating the object is enough to silence its components; the Sky itself is not touched.
    engine_->findObject("Sun")->setActive(false);
    EXPECT_FALSE(Sky::current(*engine_)); // only a live sky counts
}

// Each case puts one bad field on a lone component, so the expected message can come from nothing
// else in the scene.
TEST_F(RenderComponentsTest, NegativeTilingAndHazeAreRejected) {
    struct Case {
        const char* component;
        const char* fields;
        const char* error;
    };
    for (const Case& c : {Case{"MeshRenderer", R"({"tiling": -1})", "MeshRenderer: tiling must be 0"},
                          Case{"Sky", R"({"fogDensity": -0.1})", "Sky: fogDensity must be 0 or more"}}) {
        SCOPED_TRACE(c.component);
        // Pastes the component name and its fields into a minimal scene. The fields text is itself
        // a JSON object and so goes in without quotes.
        writeScene("Bad", std::string(R"({"objects": [{"name": "O", "components": [{"type": ")") +
                              c.component + R"(", "fields": )" + c.fields + "}]}]}");
        // The expectation is set before the load that is to raise the error.
        expectError(c.error);
        EXPECT_FALSE(engine_->service<SceneManager>().loadNow(sceneFile("Bad")).empty());
    }
}

// Loading a scene is stricter than MeshData::triangles, which drops a triangle with a bad index
// and carries on: here the scene reports an error instead.
TEST_F(RenderComponentsTest, AMeshWithATriangleOutOfRangeIsRejected) {
    writeScene("Bad", R"({"objects": [{"name": "Ramp", "components": [{"type": "MeshRenderer", "fields": {
        "primitive": "Mesh", "vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2]}}]}]})");
    // The first 2 is the place in the triangle list and the second is the value found there. Two
    // vertices allow only the values 0 and 1.
    expectError("MeshRenderer: triangle index 2 is 2, but there are 2 vertices");
    EXPECT_FALSE(engine_->service<SceneManager>().loadNow(sceneFile("Bad")).empty());
}

// Uses a bare engine with no scene loaded, so the settings can come only from the defaults. The
// test pins what any usable light needs, a unit direction pointing downwards, and leaves the exact
// angle free to change.
TEST(DirectionalLightTest, WithoutALightTheSceneHasTheDuskDefaults) {
    GameEngine engine(EngineConfig{.echoLog = false});
    LightSettings light = DirectionalLight::current(engine);
    EXPECT_NEAR(glm::length(light.direction), 1.0f, 1e-6f);
    EXPECT_LT(light.direction.y, 0.0f); // from above
}

} // namespace
} // namespace qf::test
