/*
 * Builds draw lists from small scenes and checks which objects each view draws and in what order.
 * A list holds the items once, and each view refers to them by index in its own order, so the
 * tests read order through the first view and placement from the items. The scene is made first,
 * then installed, then built; building again on the same list replaces its earlier contents. Most
 * tests tag an object MainCamera instead of adding a Camera, which gives a view with default
 * settings.
 */
#include "platform/render/SceneDrawList.h"

#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

#include <algorithm>

namespace qf::test {
namespace {

// Compares x, y and z and leaves out w.
void expectNear(glm::vec4 got, glm::vec3 want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "axis " << i;
}

class SceneDrawListTest : public EngineTest {
protected:
    // An alpha below 1 puts the mesh among the see-through items, which are sorted after the
    // opaque ones and the other way round.
    MeshRenderer& mesh(const char* name, glm::vec3 at, float alpha = 1.0f) {
        SceneObject& o = make(name);
        o.node().setLocalPosition(at);
        auto& m = o.addComponent<MeshRenderer>();
        m.colour.a = alpha;
        return m;
    }
    BoxCollider& box(const char* name, bool trigger = false) {
        auto& b = make(name).addComponent<BoxCollider>();
        b.setTrigger(trigger);
        return b;
    }
    /// Names of the objects drawn, in the first view's order (collider boxes by their colour's object).
    std::vector<std::string> drawn(const SceneDrawList& list) {
        std::vector<std::string> names;
        // Needs at least one view, so a test expecting none must look at views() itself.
        for (auto i : list.views().front().order) {
            const SceneDrawItem& item = list.items()[i];
            names.push_back(item.mesh ? item.mesh->object().name : "box@" + std::to_string(item.centre.x));
        }
        return names;
    }
};

TEST_F(SceneDrawListTest, OpaqueNearestFirstThenSeeThroughFarthestFirst) {
    SceneObject& eye = make("Eye");
    eye.tag = "MainCamera";
    mesh("GlassNear", {0, 0, 2}, 0.3f);
    mesh("Wall", {0, 0, 5});
    mesh("GlassFar", {0, 0, 20}, 0.3f);
    mesh("GlassMid", {0, 0, 8}, 0.5f);
    mesh("Floor", {0, -1, 3});
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    ASSERT_EQ(list.views().size(), 1u);
    // Opaque items by distance are Floor at 3 and Wall at 5. The glass follows from 20 through 8
    // to 2, so that nearer panes blend over farther ones.
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Floor", "Wall", "GlassFar", "GlassMid", "GlassNear"}));
    // From the other side, looking back, both orders turn round.
    eye.node().setLocalPosition({0, 0, 30});
    eye.node().setEulerAngles({0, 180, 0});
    list.build(engine, {}, 1.0f);
    // Seen from z 30, Wall is 25 away and Floor 27, while the glass lies 28, 22 and 10 away.
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Wall", "Floor", "GlassNear", "GlassMid", "GlassFar"}));
}

TEST_F(SceneDrawListTest, WithCullHiddenWhatAWallHidesIsLeftOut) {
    SceneObject& eye = make("Eye");
    eye.tag = "MainCamera";
    mesh("Wall", {0, 0, 5}).size = {3, 3, 0.2f}; // its shadow is 6 m across at z 10
    mesh("Behind", {0, 0, 10});
    mesh("GlassBehind", {0, 0, 12}, 0.3f);
    // Spans x 3.5 to 4.5, just clear of the wall's shadow, which ends at 3.
    mesh("Beside", {4, 0, 10});
    // See-through boxes hide nothing.
    mesh("Pane", {0, 0, 20}, 0.3f).size = {30, 30, 0.1f};
    // At z 25 the wall's shadow reaches x -7.5, so this box at -10 is covered by the pane alone
    // and must stay.
    mesh("BehindThePane", {-10, 0, 25});
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    // Without culling the hidden items are still listed, which shows that they lie in view and
    // that the next build drops them for being covered.
    EXPECT_EQ(list.views().front().order.size(), 6u);
    list.build(engine, {.cullHidden = true}, 1.0f);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Wall", "Beside", "BehindThePane", "Pane"}));
}

TEST_F(SceneDrawListTest, OpaqueItemsGoByTheirNearestPointNotTheirMiddle) {
    SceneObject& eye = make("Eye");
    eye.tag = "MainCamera";
    eye.node().setLocalPosition({0, 0, 31});
    eye.node().setEulerAngles({0, 180, 0});
    // Its near face is 5.5 from the eye and its middle 6.
    mesh("Post", {0, 0, 25});
    // Its middle is farther than the post's, its near end much nearer.
    mesh("LongWall", {20, 0, 30}).size = {40, 1, 1};
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"LongWall", "Post"}));
}

TEST_F(SceneDrawListTest, WhatTheCameraCannotSeeIsLeftOut) {
    make("Eye").tag = "MainCamera"; // at the origin, looking along +z
    mesh("Ahead", {0, 0, 10});
    mesh("Behind", {0, 0, -10});
    mesh("FarLeft", {-60, 0, 10});
    mesh("BeyondFar", {0, 0, 520});
    MeshRenderer& wide = mesh("WideBehind", {0, 0, -3}); // its end reaches into view
    // Reaches from z -7 to 1, so its last metre is in front of the eye. Testing the centre alone
    // would drop it.
    wide.size = {1, 1, 8};
    // Half the view's width at z 10 is 10 * tan(30°), about 5.77, so the centre at 5.5 is inside.
    mesh("Edge", {5.5f, 0, 10}); // just inside the right edge at 60 degrees and a square screen
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"WideBehind", "Ahead", "Edge"}));
}

TEST_F(SceneDrawListTest, OnlyLiveVisibleRenderersAndAskedForColliderStandIns) {
    make("Eye").tag = "MainCamera";
    mesh("Shown", {0, 0, 1});
    mesh("Hidden", {0, 0, 1}).visible = false;
    MeshRenderer& disabled = mesh("Disabled", {0, 0, 1});
    MeshRenderer& away = mesh("Away", {0, 0, 1});
    // The colliders get slightly different x positions so that the name from drawn() tells which
    // of them slipped through.
    box("Solid").node().setLocalPosition({0.7f, 0, 10});
    box("Trigger", true).node().setLocalPosition({0.8f, 0, 10});
    BoxCollider& off = box("OffCollider");
    off.node().setLocalPosition({0.9f, 0, 10});
    // An object with its own renderer never also shows its collider.
    MeshRenderer& both = mesh("Both", {0, 0, 1});
    both.object().addComponent<BoxCollider>();
    install();
    // Switched off after the install, so the list has to look at their state when it is built.
    disabled.setEnabled(false);
    away.object().setActive(false);
    off.setEnabled(false);

    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    // Shown and Both stand at the same place, and the tie keeps the order in which they were made.
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Shown", "Both"}));
    list.build(engine, {.drawColliders = true}, 1.0f);
    // Of the four colliders, one is a trigger, one is disabled and one shares its object with a
    // renderer, which leaves Solid.
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Shown", "Both", "box@0.700000"}));
}

TEST_F(SceneDrawListTest, ColliderStandInsTakeTheBoxsPlaceAndALayerColour) {
    make("Eye").tag = "MainCamera";
    BoxCollider& wall = box("Wall");
    wall.object().setLayer(10);
    wall.node().setLocalPosition({1, 2, 3});
    wall.node().setLocalScale({2, 1, 1});
    wall.setCenter({0.5f, 0, 0});
    wall.setSize({4, 3, 0.2f});
    BoxCollider& pane = box("Pane");
    pane.object().tag = "Glass";
    install();
    SceneDrawList list;
    list.build(engine, {.drawColliders = true}, 1.0f);
    // The items come in the order the objects were made, so the wall is at 0 and the pane at 1.
    ASSERT_EQ(list.items().size(), 2u);
    const SceneDrawItem& w = list.items()[0];
    // The node's x of 1 plus its scale of 2 times the collider's centre of 0.5 gives 2.
    expectNear(w.meshToWorld * glm::vec4(0, 0, 0, 1), {2, 2, 3}); // the centre, scaled by the node
    // The unit cube's corner lands half a scaled size from the centre: x 2 + 4 * 2 / 2 = 6, y 2 +
    // 3 / 2 = 3.5, z 3 + 0.2 / 2 = 3.1.
    expectNear(w.meshToWorld * glm::vec4(0.5f, 0.5f, 0.5f, 1), {6, 3.5f, 3.1f});
    EXPECT_EQ(w.colour.a, 1.0f);
    EXPECT_LT(list.items()[1].colour.a, 1.0f); // glass is see-through
    // Stable: the same object gets the same colour on every run.
    EXPECT_EQ(w.colour, SceneDrawList::colliderColour(wall.object()));
}

TEST_F(SceneDrawListTest, ViewsFollowTheLiveCamerasByDepthElseTheMainCamera) {
    SceneObject& main = make("Main");
    main.tag = "MainCamera";
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    ASSERT_EQ(list.views().size(), 1u); // no Camera component: the main camera object, defaults
    EXPECT_EQ(list.views()[0].settings.fieldOfView, CameraSettings{}.fieldOfView);

    // Once a live Camera exists, the views come from the components. The tagged object then counts
    // through its own Camera, so it gives one view and not two.
    auto& player = main.addComponent<Camera>();
    player.fieldOfView = 70;
    SceneObject& catcher = engine.createObject("Catcher");
    catcher.node().setLocalPosition({0, 5, 0});
    auto& catchCamera = catcher.addComponent<Camera>();
    catchCamera.depth = 2;
    list.build(engine, {}, 1.0f);
    ASSERT_EQ(list.views().size(), 2u);
    EXPECT_EQ(list.views()[0].settings.fieldOfView, 70.0f);
    EXPECT_EQ(list.views()[1].eye, glm::vec3(0, 5, 0)); // the deeper one draws last

    // With both objects inactive there is neither a live Camera nor a live main camera to fall
    // back on, so the list has no views.
    main.setActive(false);
    catcher.setActive(false);
    list.build(engine, {}, 1.0f);
    EXPECT_TRUE(list.views().empty());
}

} // namespace
} // namespace qf::test
