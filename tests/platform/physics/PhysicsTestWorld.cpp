/*
 * Each test gets an engine on a fresh temporary folder, plus short helpers that build named
 * objects with colliders and bodies, advance frames and gather physics callbacks. `listen` points
 * a CallLog at the fixture's `calls`; callbacks append to it while `steps` runs frames, and
 * `takeCalls` empties it, so a test compares just what happened since its last look. A test that
 * needs layers calls `useProject`, which writes the project file into that folder and has the
 * scene manager load it.
 */
#include "PhysicsTestWorld.h"

#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

#include <fstream>
#include <random>

namespace qf::test {

namespace {

std::filesystem::path freshFolder() {
    std::random_device seed;
    auto folder = std::filesystem::temp_directory_path() / ("qf-physics-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

// With `out` null the line is dropped, though `noteContact` still stores its contact.
void CallLog::note(const char* kind, const Collider& other) {
    if (out) out->push_back(object().name + "." + kind + ":" + other.object().name);
}

// Both vectors grow together, so index i in each means the same call; an object without a
// Rigidbody gets a zero velocity to keep them aligned.
void CallLog::noteContact(const char* kind, const Contact& contact) {
    note(kind, *contact.collider);
    contacts.push_back(contact);
    auto* body = object().component<Rigidbody>();
    bodyVelocityThen.push_back(body ? body->velocity : glm::vec3(0.0f));
}

// `assets` must stay declared before `engine`: members initialise in declaration order, and the
// engine's config takes the path.
PhysicsTest::PhysicsTest()
    : assets(freshFolder()), engine(EngineConfig{.assetsDir = assets, .echoLog = false}) {}

// The error_code overload reports a failed removal instead of throwing filesystem_error out of a
// destructor.
PhysicsTest::~PhysicsTest() {
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
}

void PhysicsTest::useProject(const std::string& layers, const std::string& collisionMatrix) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before `loadProject` reads it.
    std::ofstream(assets / "project.json") << R"({"buildScenes": ["Main"], "layers": )" << layers
                                           << R"(, "collisionMatrix": )" << collisionMatrix << "}";
    auto error = engine.service<SceneManager>().loadProject();
    ASSERT_FALSE(error.has_value()) << error->reason;
}

SceneObject& PhysicsTest::object(const std::string& name, glm::vec3 position, SceneObject* parent) {
    SceneObject& o = engine.createObject(name, parent);
    o.node().setLocalPosition(position);
    return o;
}

BoxCollider& PhysicsTest::box(SceneObject& on, glm::vec3 size, bool trigger) {
    auto& collider = on.addComponent<BoxCollider>();
    collider.setSize(size);
    if (trigger) {
        // Set before it joins the world, the way a scene sets its fields.
        collider.setEnabled(false);
        collider.setTrigger(true);
        collider.setEnabled(true);
    }
    return collider;
}

SceneObject& PhysicsTest::boxObject(const std::string& name, glm::vec3 position, glm::vec3 size,
                                    bool trigger) {
    SceneObject& o = object(name, position);
    box(o, size, trigger);
    return o;
}

SceneObject& PhysicsTest::floor() {
    return boxObject("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

Rigidbody& PhysicsTest::body(SceneObject& on, bool gravity) {
    auto& rb = on.addComponent<Rigidbody>();
    rb.useGravity = gravity;
    return rb;
}

CallLog& PhysicsTest::listen(SceneObject& on) {
    auto& log = on.addComponent<CallLog>();
    log.out = &calls;
    return log;
}

void PhysicsTest::steps(int count) {
    for (int i = 0; i < count; ++i) engine.runFrame(Clock::fixedStep);
}

std::vector<std::string> PhysicsTest::takeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

} // namespace qf::test
