#pragma once
// The physics tests' fixture: an engine on a temporary assets folder (so a test can give it a
// project with layers), helpers that build colliders and bodies in code, and CallLog, a component
// that writes each physics call it gets as "Receiver.kind:Other".

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qf::test {

class CallLog : public Component {
public:
    std::vector<std::string>* out = nullptr;
    std::vector<Contact> contacts;           ///< of begin and end calls, in order
    std::vector<glm::vec3> bodyVelocityThen; ///< this object's body velocity at each contact call

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionBegin(const Contact& contact) override { noteContact("begin", contact); }
    void onCollisionEnd(const Contact& contact) override { noteContact("end", contact); }

private:
    void note(const char* kind, const Collider& other);
    void noteContact(const char* kind, const Contact& contact);
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    /// Writes project.json with these layers and matrix (JSON object bodies) and loads it.
    void useProject(const std::string& layers, const std::string& collisionMatrix);

    SceneObject& object(const std::string& name, glm::vec3 position = {}, SceneObject* parent = nullptr);
    BoxCollider& box(SceneObject& on, glm::vec3 size = glm::vec3(1.0f), bool trigger = false);
    SceneObject& boxObject(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                           bool trigger = false);
    /// A static floor 40 m square whose top is at y = 0.
    SceneObject& floor();
    Rigidbody& body(SceneObject& on, bool gravity = true);
    CallLog& listen(SceneObject& on);

    /// Frames of exactly one fixed step each.
    void steps(int count);
    PhysicsWorld& physics() { return engine.service<PhysicsWorld>(); }
    /// The calls logged since the last look.
    std::vector<std::string> takeCalls();

    std::vector<std::string> calls;
    std::filesystem::path assets;
    GameEngine engine;
};

} // namespace qf::test
