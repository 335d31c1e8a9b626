#pragma once
// PlayerBodyController: walks the player. It sits on the player root beside a CapsuleCollider, a
// Rigidbody and the PlayerInputController, and drives the body by velocity once a frame from that
// frame's input: walk, sprint (forward only), crouch and prone (a shorter capsule, slower), jump
// (only when a ground probe under the capsule finds ground), lean (a smoothed amount moving a lean
// point sideways, held back by walls). Movement follows the root's yaw, which the look controller
// turns. The root's origin is the feet; heights below are measured from it.
//
// The body owns the capsule's height and centre, freezes the body's rotation and zeroes its
// friction at start. Gravity acts while airborne; on the ground the velocity follows the slope.
// docs/player.md describes the rig, its fields and the input names.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class CapsuleCollider;
class PlayerInputController;
class Rigidbody;
class SphereCollider;

class PlayerBodyController : public Component {
public:
    // Tuning (level author).
    float walkSpeed = 3.0f;           ///< m/s
    float sprintSpeed = 5.5f;         ///< m/s, forward only
    float crouchSpeed = 1.5f;         ///< m/s
    float proneSpeed = 0.75f;         ///< m/s
    float acceleration = 30.0f;       ///< m/s², toward the wanted horizontal velocity; 0 is instant
    float jumpSpeed = 4.5f;           ///< m/s upward at take-off (about 1 m high)
    float standingHeight = 1.8f;      ///< m, capsule end to end
    float crouchHeight = 1.2f;        ///< m
    float proneHeight = 0.7f;         ///< m; never below the capsule's width
    float standingEyeHeight = 1.6f;   ///< m above the feet
    float crouchEyeHeight = 1.0f;     ///< m
    float proneEyeHeight = 0.45f;     ///< m
    float camDampSpeed = 0.1f;        ///< s, smoothing time the camera gives eye-height changes
    float leanDistance = 0.4f;        ///< m sideways at full lean
    float leanSpeed = 4.0f;           ///< lean amount per second
    float groundCheckDistance = 0.1f; ///< m below the capsule that still counts as standing
    int groundMask = -1;              ///< layer bits that are ground, walls and ceilings

    // The rig. Unset references are found at start: the capsule and the input controller on this
    // object, the main object as this object's parent.
    Ref<CapsuleCollider> capsule;
    Ref<PlayerInputController> input;
    Ref<SceneObject> leanPoint;       ///< moved sideways by the lean (the head point)
    Ref<SphereCollider> leanCollider; ///< the head's sphere; its radius keeps the lean off walls
    Ref<SceneObject> mainObj;         ///< the rig's root: the player's usual parent

    // State, read by the camera and the rest of the kit.
    float capsuleHeight = 1.8f;   ///< m, the capsule's height now
    float midPos = 1.6f;          ///< m, eye height above the feet for the stance now
    float leanAmt = 0.0f;         ///< -1 left .. 1 right
    float leanPos = 0.0f;         ///< m sideways, after walls
    float inputX = 0.0f;          ///< strafe input, -1..1
    float inputY = 0.0f;          ///< forward input, -1..1
    float fallingDistance = 0.0f; ///< m dropped since the top of the current time in the air; 0 on ground
    /// Game time the body last left the ground or the player last let go of a carried item.
    float dropTime = 0.0f;
    bool grounded = false;
    bool crouched = false;
    bool prone = false;
    bool sprinting = false;
    bool moving = false;  ///< move input given and the body covering ground
    bool jumping = false; ///< from take-off until landing
    bool swimming = false;

    static void describe(TypeInfo<PlayerBodyController>& t);

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void crouch();
    void goProne();
    /// Stands up when there is room above; returns whether it did.
    bool stand();

private:
    struct Frame;

    Rigidbody* body() const;
    float radius() const;
    void readInput(Frame& f);
    void updateGround(Rigidbody& rb);
    void updateStance(const Frame& f);
    void updateJump(const Frame& f, Rigidbody& rb);
    void updateMove(const Frame& f, Rigidbody& rb, float dt);
    void updateLean(const Frame& f, float dt);
    void setCapsuleHeight(float height);
    bool roomFor(float height);
    bool probeGround(glm::vec3& normal);
    /// The nearest solid hit along the ray that is not part of the player; distance or -1.
    float nearestOther(glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3* normal = nullptr);
    float heightFor(bool crouch, bool lie) const;

    float feetOffset_ = 0.0f; ///< node-local height of the capsule's bottom
    float airTop_ = 0.0f;     ///< highest root height of the current time in the air
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 leanBase_{0.0f};
    float gap_ = 0.0f; ///< m between the capsule and the ground the probe found
    glm::vec3 lastPosition_{0.0f};
    float movedSpeed_ = 0.0f; ///< m/s over the ground, smoothed over frames
    std::vector<RaycastHit> hits_;
};

} // namespace qf
