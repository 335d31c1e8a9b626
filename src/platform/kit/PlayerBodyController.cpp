#include "platform/kit/PlayerBodyController.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/math/Math.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qf {

namespace {

constexpr float kProbeSpread = 0.7f;       // outer probes, as a share of the radius
constexpr float kMinGroundNormalY = 0.64f; // steeper than about 50 degrees is a wall
constexpr float kDefaultHeadRadius = 0.2f; // m, when no lean collider is set
constexpr float kMovingSpeed = 0.1f;       // m/s
constexpr float kMovingSmoothing = 0.1f;   // s
constexpr float kSnapSlack = 0.005f;       // m of gap under the feet left alone
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

struct PlayerBodyController::Frame {
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lean = 0.0f;
    bool sprint = false;
    bool crouch = false;
    bool prone = false;
    bool jump = false;
};

void PlayerBodyController::describe(TypeInfo<PlayerBodyController>& t) {
    using B = PlayerBodyController;
    t.field("walkSpeed", &B::walkSpeed).field("sprintSpeed", &B::sprintSpeed);
    t.field("crouchSpeed", &B::crouchSpeed).field("proneSpeed", &B::proneSpeed);
    t.field("acceleration", &B::acceleration).field("jumpSpeed", &B::jumpSpeed);
    t.field("standingHeight", &B::standingHeight).field("crouchHeight", &B::crouchHeight);
    t.field("proneHeight", &B::proneHeight).field("standingEyeHeight", &B::standingEyeHeight);
    t.field("crouchEyeHeight", &B::crouchEyeHeight).field("proneEyeHeight", &B::proneEyeHeight);
    t.field("camDampSpeed", &B::camDampSpeed);
    t.field("leanDistance", &B::leanDistance).field("leanSpeed", &B::leanSpeed);
    t.field("groundCheckDistance", &B::groundCheckDistance).field("groundMask", &B::groundMask);
    t.field("capsule", &B::capsule).field("input", &B::input);
    t.field("leanPoint", &B::leanPoint).field("leanCollider", &B::leanCollider);
    t.field("mainObj", &B::mainObj);
    t.field("capsuleHeight", &B::capsuleHeight).field("midPos", &B::midPos);
    t.field("leanAmt", &B::leanAmt).field("leanPos", &B::leanPos);
    t.field("inputX", &B::inputX).field("inputY", &B::inputY);
    t.field("fallingDistance", &B::fallingDistance).field("dropTime", &B::dropTime);
    t.field("grounded", &B::grounded).field("crouched", &B::crouched).field("prone", &B::prone);
    t.field("sprinting", &B::sprinting).field("moving", &B::moving);
    t.field("jumping", &B::jumping).field("swimming", &B::swimming);
    t.handler("crouch", &B::crouch);
    t.handler("goProne", &B::goProne);
    t.handler("stand", &B::stand);
}

Rigidbody* PlayerBodyController::body() const {
    return object().component<Rigidbody>();
}

float PlayerBodyController::radius() const {
    const CapsuleCollider* c = capsule.get();
    return c ? c->radius() : 0.0f;
}

void PlayerBodyController::onStart() {
    if (!capsule) capsule = object().component<CapsuleCollider>();
    if (!input) input = object().component<PlayerInputController>();
    if (!mainObj) {
        if (Node* parent = node().parent()) mainObj = &parent->object();
    }
    if (Rigidbody* rb = body()) {
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        rb->friction = 0.0f; // walls must not brake a sideways slide
    }
    if (const CapsuleCollider* c = capsule.get()) feetOffset_ = c->center().y - c->height() * 0.5f;
    if (SceneObject* point = leanPoint.get()) leanBase_ = point->node().localPosition();
    if (!capsule)
        engine().log().warning("player body on \"" + object().path() + "\": no capsule; it will not move");
    setCapsuleHeight(heightFor(crouched, prone));
    airTop_ = node().position().y;
    lastPosition_ = node().position();
    dropTime = static_cast<float>(engine().clock().time());
}

void PlayerBodyController::onUpdate() {
    const float dt = static_cast<float>(engine().clock().deltaTime());
    Rigidbody* rb = body();
    if (dt <= 0.0f || !rb || !capsule) return; // paused: the body keeps its state untouched
    Frame f;
    readInput(f);
    updateGround(*rb);
    updateStance(f);
    updateJump(f, *rb);
    updateMove(f, *rb, dt);
    updateLean(f, dt);
}

void PlayerBodyController::onDisable() {
    // Friction is 0, so a body left with its walking velocity would glide on forever.
    if (Rigidbody* rb = body()) {
        rb->velocity = {0.0f, rb->velocity.y, 0.0f};
        rb->useGravity = true;
    }
    moving = sprinting = false;
}

void PlayerBodyController::readInput(Frame& f) {
    PlayerInputController* in = input.get();
    if (!in) return;
    in->poll();
    f.moveX = in->moveX;
    f.moveY = in->moveY;
    f.lean = in->leanInput;
    f.sprint = in->sprintHold;
    f.crouch = in->crouchPress;
    f.prone = in->pronePress;
    f.jump = in->jumpPress;
}

// Ground ------------------------------------------------------------------------------------------

void PlayerBodyController::updateGround(Rigidbody& rb) {
    const float y = node().position().y;
    const bool wasGrounded = grounded;
    const bool rising = jumping && rb.velocity.y > 0.0f;
    grounded = !rising && probeGround(groundNormal_);
    if (grounded) {
        jumping = false;
        fallingDistance = 0.0f;
        airTop_ = y;
        return;
    }
    if (wasGrounded) {
        dropTime = static_cast<float>(engine().clock().time());
        airTop_ = y;
    }
    airTop_ = std::max(airTop_, y);
    fallingDistance = airTop_ - y;
}

bool PlayerBodyController::probeGround(glm::vec3& normal) {
    Node& n = node();
    const float r = radius();
    const float spread = r * kProbeSpread;
    const glm::vec3 origin = n.position() + kWorldUp * (feetOffset_ + r);
    const glm::vec3 right = normalizedOrZero(flat(n.right())) * spread;
    const glm::vec3 forward = normalizedOrZero(flat(n.forward())) * spread;
    const std::array<glm::vec3, 5> offsets{glm::vec3(0.0f), right, -right, forward, -forward};
    bool found = false;
    gap_ = 0.0f;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        glm::vec3 hitNormal{0.0f};
        const float d = nearestOther(origin + offsets[i], -kWorldUp, r + groundCheckDistance, &hitNormal);
        if (d < 0.0f || hitNormal.y < kMinGroundNormalY) continue;
        if (!found) normal = hitNormal;
        // The middle probe gives the gap between the bottom sphere and the ground's plane; the
        // outer ones see ground the capsule may rest on at an edge, which is no gap to close.
        if (i == 0) gap_ = d * hitNormal.y - r;
        found = true;
    }
    return found;
}

float PlayerBodyController::nearestOther(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                         glm::vec3* normal) {
    engine().service<PhysicsWorld>().raycastAll(
        hits_, origin, direction, maxDistance, static_cast<std::uint32_t>(groundMask), QueryTriggers::Ignore);
    const Rigidbody* own = body();
    for (const RaycastHit& hit : hits_) {
        if ((hit.body && hit.body == own) || (hit.node && hit.node->belongsTo(node()))) continue;
        if (normal) *normal = hit.normal;
        return hit.distance;
    }
    return -1.0f;
}

// Stance ------------------------------------------------------------------------------------------

float PlayerBodyController::heightFor(bool crouch, bool lie) const {
    const float h = lie ? proneHeight : crouch ? crouchHeight : standingHeight;
    return std::max(h, 2.0f * radius()); // a shorter capsule turns into a sphere that sinks below the feet
}

void PlayerBodyController::setCapsuleHeight(float height) {
    CapsuleCollider* c = capsule.get();
    if (!c) return;
    c->setHeight(height);
    glm::vec3 center = c->center();
    center.y = feetOffset_ + height * 0.5f; // keep the feet where they are
    c->setCenter(center);
    capsuleHeight = height;
    midPos = prone ? proneEyeHeight : crouched ? crouchEyeHeight : standingEyeHeight;
}

bool PlayerBodyController::roomFor(float height) {
    if (height <= capsuleHeight + 1e-4f) return true;
    Node& n = node();
    const float r = radius();
    const float spread = r * kProbeSpread;
    const glm::vec3 origin = n.position() + kWorldUp * (feetOffset_ + capsuleHeight - r); // top cap's centre
    const glm::vec3 right = normalizedOrZero(flat(n.right())) * spread;
    const glm::vec3 forward = normalizedOrZero(flat(n.forward())) * spread;
    const std::array<glm::vec3, 5> offsets{glm::vec3(0.0f), right, -right, forward, -forward};
    const float reach = r + (height - capsuleHeight);
    for (const glm::vec3& offset : offsets)
        if (nearestOther(origin + offset, kWorldUp, reach) >= 0.0f) return false;
    return true;
}

void PlayerBodyController::crouch() {
    if (crouched && !prone) return;
    if (prone && !roomFor(heightFor(true, false))) return;
    crouched = true;
    prone = false;
    setCapsuleHeight(heightFor(true, false));
}

void PlayerBodyController::goProne() {
    crouched = false;
    prone = true;
    setCapsuleHeight(heightFor(false, true));
}

bool PlayerBodyController::stand() {
    if (!crouched && !prone) return true;
    if (!roomFor(heightFor(false, false))) return false;
    crouched = prone = false;
    setCapsuleHeight(heightFor(false, false));
    return true;
}

void PlayerBodyController::updateStance(const Frame& f) {
    if (f.prone) {
        if (!prone) {
            goProne();
        } else if (!stand()) {
            crouch();
        }
    } else if (f.crouch) {
        if (crouched) {
            stand();
        } else {
            crouch();
        }
    } else if (f.jump && (crouched || prone)) {
        stand(); // a jump from low first gets the player up
    }
}

// Motion ------------------------------------------------------------------------------------------

void PlayerBodyController::updateJump(const Frame& f, Rigidbody& rb) {
    if (!f.jump || !grounded || crouched || prone) return;
    rb.velocity.y = jumpSpeed;
    rb.useGravity = true;
    jumping = true;
    grounded = false;
    dropTime = static_cast<float>(engine().clock().time());
    airTop_ = node().position().y;
}

void PlayerBodyController::updateMove(const Frame& f, Rigidbody& rb, float dt) {
    inputX = f.moveX;
    inputY = f.moveY;
    glm::vec2 wish2{inputX, inputY};
    if (glm::length(wish2) > 1.0f) wish2 = glm::normalize(wish2); // diagonals are no faster
    sprinting = f.sprint && inputY > 0.0f && !crouched && !prone;
    const float speed = prone ? proneSpeed : crouched ? crouchSpeed : sprinting ? sprintSpeed : walkSpeed;
    Node& n = node();
    const glm::vec3 wish =
        (normalizedOrZero(flat(n.right())) * wish2.x + normalizedOrZero(flat(n.forward())) * wish2.y) * speed;

    // Measured from the node, not the velocity: frames without a physics step still hold the
    // velocity asked for, which against a wall is not what happens.
    const glm::vec3 at = n.position();
    movedSpeed_ = lerp(movedSpeed_, glm::length(flat(at - lastPosition_)) / dt, dt / kMovingSmoothing);
    lastPosition_ = at;
    moving = glm::length(wish2) > 0.01f && movedSpeed_ > kMovingSpeed;

    glm::vec3 v = rb.velocity;
    // On the ground the last frame's velocity runs along the slope at the full speed; its flat part
    // is shorter by the slope's cosine, a loss that would come back every frame (on a ramp a body
    // at 280 frames a second crept up at a third of the walking speed).
    const glm::vec3 onGround = projectOnPlane(v, groundNormal_);
    const glm::vec3 was = grounded ? normalizedOrZero(flat(onGround)) * glm::length(onGround) : flat(v);
    glm::vec3 horizontal = acceleration > 0.0f ? moveTowards(was, wish, acceleration * dt) : wish;
    if (!grounded) {
        rb.useGravity = true;
        rb.velocity = {horizontal.x, v.y, horizontal.z};
        return;
    }
    // On the ground: along its slope, so ramps are walked rather than slid down, and pulled onto
    // it over the next step when the probe found it a little below the feet.
    rb.useGravity = false;
    const glm::vec3 along = projectOnPlane(horizontal, groundNormal_);
    const float alongLength = glm::length(along);
    glm::vec3 next = alongLength > 1e-5f ? along * (glm::length(horizontal) / alongLength) : glm::vec3(0.0f);
    if (gap_ > kSnapSlack) next -= groundNormal_ * (gap_ / static_cast<float>(Clock::fixedStep));
    rb.velocity = next;
}

void PlayerBodyController::updateLean(const Frame& f, float dt) {
    const float target = sprinting || prone ? 0.0f : f.lean;
    leanAmt = moveTowards(leanAmt, target, leanSpeed * dt);
    float want = leanAmt * leanDistance;
    Node& n = node();
    const glm::vec3 right = normalizedOrZero(flat(n.right()));
    if (want != 0.0f) {
        const SphereCollider* head = leanCollider.get();
        const float headRadius = head ? head->radius() : kDefaultHeadRadius;
        const glm::vec3 eye = n.position() + kWorldUp * midPos;
        const float side = want > 0.0f ? 1.0f : -1.0f;
        const float d = nearestOther(eye, right * side, std::abs(want) + headRadius);
        if (d >= 0.0f) want = side * std::min(std::abs(want), std::max(0.0f, d - headRadius));
    }
    leanPos = want;
    if (SceneObject* point = leanPoint.get()) {
        Node& p = point->node();
        p.setLocalPosition(leanBase_);
        p.translate(right * leanPos + kWorldUp * (midPos - standingEyeHeight));
    }
}

} // namespace qf
