// Colliders: their shapes, and how moving, re-parenting and editing them reaches the world.
#include "PhysicsTestWorld.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace qf::test {
namespace {

using ColliderTest = PhysicsTest;

/// Distance from y = 10 straight down at (x, z) to the first thing hit, or -1.
float dropDistance(PhysicsWorld& world, float x, float z) {
    // The ray starts at height 10, so a surface at height h reads as 10 - h: a box one unit high
    // centred at 0 gives 9.5.
    auto hit = world.raycast({x, 10.0f, z}, {0.0f, -1.0f, 0.0f});
    return hit ? hit->distance : -1.0f;
}

// Builds the whole table of shapes side by side, takes one step, then measures each with a
// vertical ray. A row's distance is 10 minus the height of the shape's top at the probed point.
TEST_F(ColliderTest, ShapesMeasureAsConfigured) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        glm::vec2 probe; ///< x, z of a ray straight down
        float distance;  ///< -1: a miss
    };
    // The capsule rows rest on the default shape, radius 0.5 and height 2. Upright, its top is at
    // 1, giving 9. Lying along x, its straight part ends at 0.5, so a probe at 0.8 is 0.3 into the
    // round cap, where the surface is sqrt(0.25 - 0.09) = 0.4 high and the distance 9.6. Upright
    // again, 0.8 is outside the radius and the ray misses.
    const std::vector<Case> cases{
        {"box",
         [](SceneObject& o) {
             // Half of the height 4 puts the top at 2, so 8. The probe at 0.9 is just inside the
             // half width of 1.
             o.addComponent<BoxCollider>().setSize({2, 4, 2});
         },
         {0.9f, 0},
         8.0f},
        {"box scaled by its node",
         [](SceneObject& o) {
             // Node scale multiplies the size: 4 * 2 = 8 high, top at 4, distance 6.
             o.node().setLocalScale({1, 2, 1});
             o.addComponent<BoxCollider>().setSize({2, 4, 2});
         },
         {0, 0},
         6.0f},
        {"box off centre",
         [](SceneObject& o) {
             auto& b = o.addComponent<BoxCollider>();
             // The size stays at its default, one unit high, so a hit at x = 3 reads 9.5 and shows
             // that the centre offset was applied.
             b.setCenter({3, 0, 0});
         },
         {3, 0},
         9.5f},
        {"box rotated",
         [](SceneObject& o) {
             // A quarter turn about z stands the 4-long side upright, so the top is at 2. The
             // probe at 0.4 stays within the 0.5 half width that is left.
             o.node().setEulerAngles({0, 0, 90});
             o.addComponent<BoxCollider>().setSize({4, 1, 1});
         },
         {0.4f, 0},
         8.0f},
        {"sphere", [](SceneObject& o) { o.addComponent<SphereCollider>().setRadius(2.0f); }, {0, 0}, 8.0f},
        {"sphere takes the largest scale",
         [](SceneObject& o) {
             // A sphere cannot stretch, so the largest of the three scales applies to the radius:
             // 1 * 3 puts the top at 3 and gives 7.
             o.node().setLocalScale({1, 3, 0.5f});
             o.addComponent<SphereCollider>().setRadius(1.0f);
         },
         {0, 0},
         7.0f},
        {"capsule along y", [](SceneObject& o) { o.addComponent<CapsuleCollider>(); }, {0, 0}, 9.0f},
        {"capsule along x, probed beyond its radius",
         [](SceneObject& o) { o.addComponent<CapsuleCollider>().setDirection(0); },
         {0.8f, 0},
         9.5f + 0.5f - std::sqrt(0.25f - 0.09f)},
        {"capsule along y misses there",
         [](SceneObject& o) { o.addComponent<CapsuleCollider>().setDirection(1); },
         {0.8f, 0},
         -1.0f},
        {"capsule shorter than its width is a sphere",
         [](SceneObject& o) {
             // The height of 0.5 is less than the two caps need (2 * radius = 2), so no straight
             // part remains and the top is at the radius, 1.
             auto& c = o.addComponent<CapsuleCollider>();
             c.setRadius(1.0f);
             c.setHeight(0.5f);
         },
         {0, 0},
         9.0f},
    };
    // Twenty units between neighbours keeps a probe clear of the other shapes; the widest one here
    // spans 6.
    auto offset = [](std::size_t i) { return 20.0f * static_cast<float>(i); };
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].build(object(cases[i].name, {offset(i), 0, 0}));
    steps(1); // fields set after addComponent apply from the next step
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_NEAR(dropDistance(physics(), offset(i) + c.probe.x, c.probe.y), c.distance, 2e-3f) << c.name;
    }
}

// The cases build on one another: each starts from the pose and parent the previous one left, so
// their order cannot change. The wall has no Rigidbody, so its collider has to follow the node,
// including moves made to a parent.
TEST_F(ColliderTest, MovingOrReparentingStaticColliderMovesIt) {
    SceneObject& holder = object("Holder");
    SceneObject& other = object("Other", {20, 0, 0});
    SceneObject& wall = boxObject("Wall", {});
    struct Case {
        const char* name;
        std::function<void()> move;
        // A function rather than a value, because it is called after the move and may depend on
        // the new pose.
        std::function<glm::vec3()> expected;
    };
    const std::vector<Case> cases{
        {"move its node",
         [&] {
             wall.node().setLocalPosition({5, 0, 0});
         },
         [] { return glm::vec3(5, 0, 0); }},
        {"re-parent keeping world pose", [&] { wall.setParent(holder, true); },
         [] { return glm::vec3(5, 0, 0); }},
        {"move the parent",
         [&] {
             holder.node().setLocalPosition({0, 0, 5});
         },
         [] { return glm::vec3(5, 0, 5); }},
        {"turn the parent",
         [&] {
             holder.node().setEulerAngles({0, 90, 0});
         },
         [&] {
             // Asks the turned parent where the wall's local (5, 0, 0) now lies, so the test does
             // not depend on the direction of a positive turn.
             return holder.node().transformPoint({5, 0, 0});
         }},
        {"re-parent keeping local pose", [&] { wall.setParent(other, false); },
         [] { return glm::vec3(25, 0, 0); }},
    };
    for (const Case& c : cases) {
        c.move();
        steps(1);
        glm::vec3 at = c.expected();
        EXPECT_NEAR(dropDistance(physics(), at.x, at.z), 9.5f, 1e-3f) << c.name;
        auto hit = physics().raycast({at.x, 10, at.z}, {0, -1, 0});
        EXPECT_TRUE(hit && hit->object == &wall) << c.name;
    }
    // (5, 5) is where the "move the parent" case had put the wall, two moves earlier.
    EXPECT_EQ(dropDistance(physics(), 5, 5), -1.0f) << "nothing is left where it was";
}

// Separates changes that wait from those that act at once. Size and centre edits stay pending
// until a step or syncTransforms, while disabling the collider or deactivating its object takes it
// out of the world immediately. The tops move from 0.5 to 1.5 to 2.5, so the distances run 9.5,
// 8.5, 7.5.
TEST_F(ColliderTest, FieldChangesApplyFromTheNextStep) {
    SceneObject& post = boxObject("Post", {});
    auto& collider = *post.component<BoxCollider>();
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 9.5f, 1e-3f) << "in the world as soon as it is live";
    collider.setSize({1, 3, 1});
    // No step has run since setSize, so the ray still meets the old one-unit box.
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 9.5f, 1e-3f);
    steps(1);
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 8.5f, 1e-3f);
    collider.setCenter({0, 1, 0});
    physics().syncTransforms();
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 7.5f, 1e-3f)
        << "syncTransforms brings changes in without a step";
    collider.setEnabled(false);
    EXPECT_EQ(dropDistance(physics(), 0, 0), -1.0f) << "disabling removes it at once";
    EXPECT_EQ(physics().colliderCount(), 0u);
    // Enabled again first, so that the next miss comes from the inactive object and not from the
    // disabled component.
    collider.setEnabled(true);
    post.setActive(false);
    EXPECT_EQ(dropDistance(physics(), 0, 0), -1.0f) << "so does deactivating its object";
}

// The world looks at a collider only when told it changed: writes through reflection (a scene's or
// a copy's fields, a scenario's `set`) tell it through onFieldsChanged, as the setters do.
TEST_F(ColliderTest, WritesPastTheSettersReachTheWorld) {
    NoRefCodec refs;
    // decode gives a false result on success. It writes straight into the field, past the setter,
    // so onFieldsChanged has to follow or the world would not learn of the change. A failed ASSERT
    // leaves this lambda, not the whole test.
    auto write = [&](Component& c, const char* field, const Json& value) {
        ASSERT_FALSE(c.type().field(field)->decode(c.type().self(&c), value, refs)) << field;
        c.onFieldsChanged();
    };
    SceneObject& post = boxObject("Post", {});
    SceneObject& pad = object("Pad", {4, 0, 0});
    auto& mesh = pad.addComponent<MeshCollider>();
    steps(1); // settled: nothing noted for either
    write(*post.component<BoxCollider>(), "size", Json::array({1, 3, 1}));
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 9.5f, 1e-3f) << "not before the next step";
    steps(1);
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 8.5f, 1e-3f) << "a reflected size";
    write(*post.component<BoxCollider>(), "center", Json::array({0, 1, 0}));
    steps(1);
    EXPECT_NEAR(dropDistance(physics(), 0, 0), 7.5f, 1e-3f) << "a reflected centre";

    // One flat triangle at height 0. The probe at (4.2, 0.5) is (0.2, 0.5) relative to the pad,
    // inside the half where z is greater than x, so the ray travels the full 10.
    write(mesh, "vertices",
          Json::array({Json::array({-1, 0, -1}), Json::array({-1, 0, 1}), Json::array({1, 0, 1})}));
    // No step runs between the two writes, so the next one sees the indices together with the
    // vertices they refer to.
    write(mesh, "triangles", Json::array({0, 1, 2}));
    steps(1);
    EXPECT_NEAR(dropDistance(physics(), 4.2f, 0.5f), 10.0f, 1e-3f) << "reflected mesh lists";

    // A copy is built, then given the source's fields.
    SceneObject& copy = engine.instantiate(post, nullptr, {-4, 0, 0}, glm::quat(1, 0, 0, 0));
    // Reading 7.5 takes both copied fields, size 3 and centre 1; a box left at its defaults would
    // read 9.5.
    steps(1);
    EXPECT_NEAR(dropDistance(physics(), -4, 0), 7.5f, 1e-3f) << "an instantiated copy";
    EXPECT_TRUE(copy.component<BoxCollider>()->isLive());
}

// A collider belongs to the body on its own object or on a parent. The crate starts with none, and
// after it is placed under the cart it travels with the cart's body and ray hits report that body.
TEST_F(ColliderTest, ColliderReparentedBelowBodyJoinsIt) {
    SceneObject& cart = object("Cart");
    Rigidbody& rb = body(cart, false);
    SceneObject& crate = boxObject("Crate", {0, 0, 3});
    auto& crateBox = *crate.component<BoxCollider>();
    EXPECT_EQ(crateBox.attachedRigidbody(), nullptr);
    crate.setParent(cart, true);
    // Ten steps at 1 unit per second move the cart 0.2, as a step lasts 0.02 seconds; the crate
    // must cover the same distance.
    rb.velocity = {1, 0, 0};
    steps(10);
    EXPECT_EQ(crateBox.attachedRigidbody(), &rb);
    EXPECT_NEAR(crate.node().position().x, 0.2f, 1e-4f);
    auto hit = physics().raycast({0.2f, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &crateBox);
    EXPECT_EQ(hit->body, &rb);
}

// Looks types and fields up by name, as scene files refer to them, so renaming one breaks this
// table. It proves that the listed fields exist; an extra field would pass unnoticed.
TEST_F(ColliderTest, RegisteredWithEveryField) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger", "center", "vertices", "triangles", "primitive"}},
        {"Rigidbody",
         {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "friction", "velocity",
          "angularVelocity", "freezeRotationX", "freezeRotationY", "freezeRotationZ"}},
    };
    for (const Case& c : cases) {
        const ComponentType* type = engine.types().find(c.type);
        ASSERT_TRUE(type) << c.type;
        EXPECT_TRUE(type->create) << c.type;
        // Converted to std::string because comparing two char pointers would compare addresses,
        // not text.
        EXPECT_EQ(type->isA("Collider"), std::string(c.type) != "Rigidbody") << c.type;
        for (const char* field : c.fields) EXPECT_TRUE(type->field(field)) << c.type << "." << field;
    }
    // An abstract type is still registered so that isA can refer to it, but its create function is
    // empty.
    EXPECT_FALSE(engine.types().find("Collider")->create) << "the base is abstract";
    EXPECT_TRUE(engine.types().find("BoxCollider")->description->hasHandler("setEnabled"));
    EXPECT_TRUE(engine.types().find("Rigidbody")->description->hasHandler("addImpulse"));
}

TEST_F(ColliderTest, ScenarioStyleFieldWritesReachTheBody) {
    SceneObject& crate = boxObject("Crate", {});
    Rigidbody& rb = body(crate, false);
    const FieldInfo* velocity = engine.types().find("Rigidbody")->field("velocity");
    NoRefCodec refs;
    // Decodes directly into the body without calling onFieldsChanged, unlike the collider writes
    // above: velocity needs no notice. Ten steps of 0.02 seconds at 3 units per second give the
    // 0.6 checked below.
    ASSERT_FALSE(velocity->decode(&rb, Json::array({0, 0, 3}), refs));
    steps(10);
    EXPECT_NEAR(crate.node().position().z, 0.6f, 1e-4f);
    // Handlers are chosen by name and argument count, here the form of addImpulse that takes one
    // argument.
    const HandlerInfo* impulse =
        engine.types().find("Rigidbody")->description->handlerWithArity("addImpulse", 1);
    Json args[] = {Json::array({0, 0, -3})};
    ASSERT_FALSE(impulse->call(&rb, args, refs));
    // No step lies between the call and this check, so the impulse acts at once. It changes
    // velocity by impulse over mass: 3 + (-3 / 1) = 0.
    EXPECT_EQ(rb.velocity, glm::vec3(0.0f));
}

// Takes colliders through scene files twice: a good scene is loaded and simulated, then a bad one
// is checked without being loaded.
TEST_F(ColliderTest, SceneFilesBuildThemAndRejectBadOnes) {
    useProject(R"({"0": "Default"})", "{}");
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "Main.json") << R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"name": "Crate", "position": [0, 2, 0],
         "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}},
                        {"type": "Rigidbody", "fields": {"mass": 3, "freezeRotationX": true}}]},
        {"name": "Zone", "components": [{"type": "BoxCollider", "enabled": false, "fields": {"isTrigger": true}}]}
    ]})";
    // loadNow returns a list of errors, so an empty list means success.
    ASSERT_TRUE(engine.service<SceneManager>().loadNow("Main").empty());
    EXPECT_EQ(physics().colliderCount(), 2u) << "the disabled zone is not in the world";
    EXPECT_EQ(physics().bodyCount(), 1u);
    // The floor is 1 high and centred at -0.5, so its top is at 0 and the sphere of radius 0.5
    // comes to rest with its centre at 0.5.
    steps(100);
    EXPECT_NEAR(engine.findObject("Crate")->node().position().y, 0.5f, 0.02f);

    std::ofstream(assets / "scenes" / "Bad.json") << R"({"objects": [
        {"name": "Player", "components": [{"type": "CapsuleCollider", "fields": {"direction": 3}}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider",
                                         "fields": {"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2]}}]}
    ]})";
    // The check goes on past the first fault and reports in file order, which the indices below
    // rely on. Two vertices allow indices 0 and 1, so the triangle's third index, 2, is out of
    // range.
    auto errors = engine.service<SceneManager>().check((assets / "scenes" / "Bad.json").string());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].reason.find("direction is 3"), std::string::npos) << errors[0].reason;
    EXPECT_NE(errors[1].reason.find("triangle index 2 is 2"), std::string::npos) << errors[1].reason;
}

} // namespace
} // namespace qf::test
