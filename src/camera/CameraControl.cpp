// CameraControl: description, set-up, the per-frame update with its guard, the follow, eye height
// and stance steps, the camera position and the landing dip. The first-person view is in
// CameraFirstPerson.cpp, the third-person view in CameraThirdPerson.cpp.
#include "camera/CameraControl.h"

#include "camera/CameraRig.h"
#include "platform/animation/AnimationStateSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/ThirdPersonModel.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/kit/WeaponSway.h"
#include "platform/kit/WorldRecentring.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <string>

namespace qf {

namespace {

constexpr float kRigidFollowTime = 0.75f;  // s after another component moved the player
constexpr float kRecentringWindow = 0.1f;  // s (times the time scale) the camera jumps with the world
constexpr float kCarriedSmoothing = 0.01f; // s, follow smoothing while the player rides something
constexpr float kLandingFall = 1.25f;      // m of falling below which the body counts as landed

// Returns the first component that implements AnimationStateSource, as a plain Component so that
// setUp() can store it in AnimatorComponent; resolve() casts it back to the interface.
Component* animationSourceOn(const SceneObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const AnimationStateSource*>(c.get())) return c.get();
    return nullptr;
}

} // namespace

// The names are strings separate from the members, so renaming a member leaves its described name
// as it was.
void CameraControl::describe(TypeInfo<CameraControl>& t) {
    using C = CameraControl;
    t.field("gun", &C::gun).field("playerObj", &C::playerObj).field("weaponObj", &C::weaponObj);
    t.field("handRig", &C::handRig);
    t.field("myTransform", &C::myTransform).field("FPSWalkerComponent", &C::FPSWalkerComponent);
    t.field("IronsightsComponent", &C::IronsightsComponent)
        .field("MouseLookComponent", &C::MouseLookComponent);
    t.field("WorldRecenterComponent", &C::WorldRecenterComponent);
    t.field("PlayerVitalsComponent", &C::PlayerVitalsComponent).field("InputComponent", &C::InputComponent);
    t.field("GunSwayComponent", &C::GunSwayComponent);
    t.field("CamAndWeapAnimsComponent", &C::CamAndWeapAnimsComponent);
    t.field("AnimationComponent", &C::AnimationComponent).field("AnimatorComponent", &C::AnimatorComponent);
    t.field("PlayerWeaponsComponent", &C::PlayerWeaponsComponent);
    t.field("CurrentWeaponBehaviorComponent", &C::CurrentWeaponBehaviorComponent);
    t.field("PlayerCharacterObj", &C::PlayerCharacterObj);
    t.field("PlayerCharacterComponent", &C::PlayerCharacterComponent);
    t.field("constantLooking", &C::constantLooking).field("CameraAnglesAnim", &C::CameraAnglesAnim);
    t.field("bobAngles", &C::bobAngles).field("tempCamAngles", &C::tempCamAngles);
    t.field("deltaAmt", &C::deltaAmt).field("returnSpeedAmt", &C::returnSpeedAmt);
    t.field("landState", &C::landState).field("landStartTime", &C::landStartTime);
    t.field("landTime", &C::landTime).field("landAmt", &C::landAmt).field("landValue", &C::landValue);
    t.field("gunDown", &C::gunDown)
        .field("dampOriginX", &C::dampOriginX)
        .field("dampOriginY", &C::dampOriginY);
    t.field("allowThirdPerson", &C::allowThirdPerson).field("allowFirstPerson", &C::allowFirstPerson);
    t.field("thirdPersonActive", &C::thirdPersonActive).field("dampVel", &C::dampVel);
    t.field("camSmoothSpeed", &C::camSmoothSpeed).field("lerpSpeedAmt", &C::lerpSpeedAmt);
    t.field("playerObjTransform", &C::playerObjTransform)
        .field("mainCameraTransform", &C::mainCameraTransform);
    t.field("movingTime", &C::movingTime)
        .field("targetPos", &C::targetPos)
        .field("targetPos2", &C::targetPos2);
    t.field("camPos", &C::camPos).field("tempLerpPos", &C::tempLerpPos);
    t.field("rollAmt", &C::rollAmt).field("lookRollAmt", &C::lookRollAmt);
    t.field("horizontalRotateSpeed", &C::horizontalRotateSpeed);
    t.field("verticalRotateSpeed", &C::verticalRotateSpeed);
    t.field("offset", &C::offset).field("offsetAmt", &C::offsetAmt);
    t.field("minZoom", &C::minZoom).field("maxZoom", &C::maxZoom);
    t.field("vertical", &C::vertical).field("horizontal", &C::horizontal);
    t.field("verticalMin", &C::verticalMin).field("verticalMax", &C::verticalMax);
    t.field("angleState", &C::angleState).field("tpState", &C::tpState);
    t.field("tpPressTime", &C::tpPressTime).field("tpPressState", &C::tpPressState);
    t.field("rotating", &C::rotating).field("idleRotating", &C::idleRotating).field("rotated", &C::rotated);
    t.field("zoomDistance", &C::zoomDistance).field("previousZoomDist", &C::previousZoomDist);
    t.field("zoomState", &C::zoomState).field("sphereSizeTpCol", &C::sphereSizeTpCol);
    t.field("rayTestPadding", &C::rayTestPadding).field("smoothedDistance", &C::smoothedDistance);
    t.field("targetDistance", &C::targetDistance).field("currentDistance", &C::currentDistance);
    t.field("direction", &C::direction).field("camRotation", &C::camRotation);
    t.field("tpSwitching", &C::tpSwitching).field("tpScopeState", &C::tpScopeState);
    t.field("fpZoomHeadHeight", &C::fpZoomHeadHeight).field("tpModeSwitchZoomDist", &C::tpModeSwitchZoomDist);
    t.field("distanceVelocity", &C::distanceVelocity).field("dampVelocity", &C::dampVelocity);
    t.field("dampOrg", &C::dampOrg).field("stancePos", &C::stancePos).field("stancePosAmt", &C::stancePosAmt);
    t.field("viewUnderwater", &C::viewUnderwater).field("clipMask", &C::clipMask);
    // `hit` has no field kind (a query result holding pointers for one frame); it is not described.
    t.handler("ClampAngle", &C::clampAngleHandler);
    t.handler("AdjustLineOfSight", &C::AdjustLineOfSight);
}

// Set-up ------------------------------------------------------------------------------------------

void CameraControl::onStart() {
    setUp();
}

// Looks up the parts of the rig once; each frame then reads the stored references through
// resolve(). When the player, the parent node or the weapon object is missing, the fields set in
// its block keep the values they had.
void CameraControl::setUp() {
    myTransform = &node();
    SceneObject* player = playerObj.get();
    // Without a player this stays null, and resolve() then refuses every frame.
    playerObjTransform = player ? &player->node() : nullptr;
    SceneObject* main = engine().mainCamera();
    // With no main camera in the engine, this component's own node takes its place.
    mainCameraTransform = main ? &main->node() : &node();

    if (player) {
        PlayerVitalsComponent = player->component<PlayerVitals>();
        // The weapon object named by the player's vitals replaces the camera's own. This has to
        // happen before the weapon components are looked up below, or they would come from the
        // wrong object.
        if (PlayerVitals* vitals = PlayerVitalsComponent.get(); vitals && vitals->weaponObj)
            weaponObj = vitals->weaponObj;
    }
    // The look controller and the animation carrier are expected on the direct parent of this
    // node, not further up.
    if (Node* parent = node().parent()) {
        MouseLookComponent = parent->object().component<PlayerLookController>();
        CamAndWeapAnimsComponent = parent->object().component<CameraAnimationCarrier>();
    }
    if (SceneObject* weapons = weaponObj.get()) {
        GunSwayComponent = weapons->component<WeaponSway>();
        PlayerWeaponsComponent = weapons->component<PlayerWeapons>();
    }
    if (player) {
        FPSWalkerComponent = player->component<PlayerBodyController>();
        IronsightsComponent = player->component<AimAndBob>();
        InputComponent = player->component<PlayerInputController>();
        WorldRecenterComponent = player->component<WorldRecentring>();
    }
    // A source on this object wins; if there is none, an AnimatorComponent set beforehand is kept.
    if (Component* animator = animationSourceOn(object())) AnimatorComponent = animator;
    currentDistance = 0.0f;
    zoomDistance = 0.0f;
    // eyeAndStance() takes its stance heights from the y of this working copy, not from offset
    // itself.
    offsetAmt = offset;
}

// The frame -----------------------------------------------------------------------------------------

bool CameraControl::resolve(Rig& rig) const {
    rig.self = myTransform.get();
    rig.player = playerObjTransform.get();
    rig.weaponObject = weaponObj.get();
    rig.vitals = PlayerVitalsComponent.get();
    rig.body = FPSWalkerComponent.get();
    rig.bob = IronsightsComponent.get();
    rig.look = MouseLookComponent.get();
    rig.input = InputComponent.get();
    rig.sway = GunSwayComponent.get();
    rig.carrier = CamAndWeapAnimsComponent.get();
    rig.weapons = PlayerWeaponsComponent.get();
    // The steps of the frame use these pointers without testing them again, so a single missing
    // one must end the frame here.
    if (!rig.self || !rig.player || !rig.weaponObject || !rig.vitals || !rig.body || !rig.bob || !rig.look ||
        !rig.input || !rig.sway || !rig.carrier || !rig.weapons)
        return false;
    rig.mainCamera = mainCameraTransform.get();
    if (!rig.mainCamera) rig.mainCamera = rig.self;
    // Only valid after the test above, since it goes through rig.look.
    rig.pivot = &rig.look->node();
    // This one and the animator may be null; follow() and readCameraAnimation() test for that.
    rig.recentring = WorldRecenterComponent.get();
    rig.model = PlayerCharacterComponent.get();
    const Component* animator = AnimatorComponent.get();
    // Gives null both when no animator is stored and when the stored component is not an
    // AnimationStateSource.
    rig.animator = dynamic_cast<const AnimationStateSource*>(animator);
    return true;
}

// Resolves the rig, copies the clock into it, runs update() if time is moving, and finishes with
// the landing dip.
void CameraControl::onLateUpdate() {
    Rig rig;
    if (!resolve(rig)) {
        // The rig is tried again each frame, so the camera starts to work once the missing part is
        // there; the flag keeps the warning from being repeated until then.
        if (!warnedIncomplete_) {
            warnedIncomplete_ = true;
            engine().log().warning("camera on \"" + object().path() +
                                   "\": the player rig is incomplete (quietfoot check names what is "
                                   "missing); the camera stays where it is");
        }
        return;
    }
    const Clock& clock = engine().clock();
    rig.now = static_cast<float>(clock.time());
    rig.dt = static_cast<float>(clock.deltaTime());
    rig.smoothDt = static_cast<float>(clock.smoothDeltaTime());
    rig.timeScale = static_cast<float>(clock.timeScale());
    if (running()) update(rig);
    // Needs only the times and the pointers from resolve(), not the positions update() fills in,
    // and so can also run when update() was skipped.
    landingDip(rig, rig.now);
}

// A paused game (time scale 0), a frame of no length and the very start of the clock all count as
// not running.
bool CameraControl::running() const {
    const Clock& clock = engine().clock();
    return clock.timeScale() > 0.0 && clock.deltaTime() > 0.0 && clock.smoothDeltaTime() > 0.0 &&
           clock.time() > 0.0;
}

// The order matters: follow() and eyeAndStance() produce tempLerpPos, dampOrg and stancePosAmt,
// placeCamera() joins them into camPos, and only then does one of the two views run. placeHands()
// comes last because it reads the main camera's pose after the view step.
void CameraControl::update(Rig& rig) {
    const glm::quat turn = rig.player->rotation();
    // The position and axes are taken once here, so the later steps all work from the same player
    // pose.
    rig.playerPosition = rig.player->position();
    rig.playerRight = turn * glm::vec3(1.0f, 0.0f, 0.0f);
    rig.playerUp = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    rig.input->poll();
    rig.weapon = rig.weapons->CurrentWeaponBehaviour();
    CurrentWeaponBehaviorComponent = rig.weapon;

    if (allowThirdPerson) viewToggle(rig, rig.now);
    scopeRule(rig, rig.now);
    readCameraAnimation(rig);
    follow(rig, rig.now);
    eyeAndStance(rig);
    placeCamera(rig);
    if (thirdPersonActive) {
        thirdPersonView(rig, rig.now);
    } else {
        firstPersonView(rig);
    }
    placeHands(rig);
}

// handRig is optional; without it there is simply nothing to place.
void CameraControl::placeHands(const Rig& rig) {
    SceneObject* hands = handRig.get();
    if (!hands) return;
    const glm::quat view = rig.mainCamera->rotation();
    // Third person: the camera is metres behind; the hands stay at the eye, turned with the view.
    const glm::vec3 at =
        thirdPersonActive ? rig.playerPosition + rig.playerUp * dampOrg : rig.mainCamera->position();
    hands->node().setPositionAndRotation(at, view);
}

void CameraControl::readCameraAnimation(const Rig& rig) {
    // The angles are cleared on every frame in which the state's time is above 0.99, not just once
    // at its end. Without an animator they are left alone.
    if (rig.animator && rig.animator->currentStateTime(0) > 0.99f) CameraAnglesAnim = glm::vec3(0.0f);
}

// Follow, eye height, stance --------------------------------------------------------------------------

void CameraControl::follow(Rig& rig, float now) {
    // Leaning moves the target sideways along the player's right in first person only; a leanPos
    // of 0.5 shifts it by half a metre.
    targetPos =
        thirdPersonActive ? rig.playerPosition : rig.playerPosition + rig.playerRight * rig.body->leanPos;
    // This case goes before the others. Without the jump, the smoothing below would glide the
    // camera across the whole distance the world was moved. At time scale 0.5 the window is 0.05
    // s.
    if (rig.recentring && now < rig.recentring->lastRecenterTime + kRecentringWindow * rig.timeScale) {
        tempLerpPos = rig.playerPosition; // the camera jumps with the world
    } else if (now < movingTime + kRigidFollowTime) {
        // lerpSpeedAmt is a smoothing time, so 0 means following without lag.
        lerpSpeedAmt = 0.0f;
    } else {
        // Under anything but its usual parent (a moving platform, say) the player is followed
        // almost rigidly, or the camera would trail the ride.
        const Node* parent = rig.player->parent();
        // Once the rig root has been removed, having no parent is the usual state: both sides of
        // the comparison are then null and count as equal.
        const SceneObject* usual = rig.vitals->rigRootRemoved ? nullptr : rig.body->mainObj.get();
        const bool usualParent = (parent ? &parent->object() : nullptr) == usual;
        // The smoothing time changes by at most dt a frame, so after a rigid spell it grows back
        // gradually: a target of 0.1 is reached from 0 in about 0.1 s, without a sudden lag.
        lerpSpeedAmt = moveTowards(lerpSpeedAmt, usualParent ? camSmoothSpeed : kCarriedSmoothing, rig.dt);
    }
    // Runs after all three cases. dampVel carries the speed from one frame to the next and must
    // not be reset in between.
    tempLerpPos = smoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, rig.smoothDt);
}

void CameraControl::eyeAndStance(Rig& rig) {
    const PlayerBodyController& body = *rig.body;
    // The eye height glides to the body's midPos instead of jumping when the body changes its
    // stance.
    dampOrg = smoothDamp(dampOrg, body.midPos, dampVelocity, body.camDampSpeed, rig.smoothDt);
    // The first case that fits wins. With an offsetAmt.y of 0.4, moving while crouched gives 0.2,
    // lying prone -0.28 and swimming while zoomed -0.12. Crouching without moving has no case of
    // its own and usually ends at 0.
    if (body.crouched && body.moving) {
        stancePos = offsetAmt.y * 0.5f;
    } else if (body.prone) {
        stancePos = offsetAmt.y * -0.7f;
    } else if (body.swimming && rig.vitals->zoomed) {
        stancePos = offsetAmt.y * -0.3f;
    } else {
        stancePos = 0.0f;
    }
    // Closes a part of the gap each frame, 8 percent at a dt of 0.02, so the height eases in and
    // out. placeCamera() adds it in third person only.
    stancePosAmt = lerp(stancePosAmt, stancePos, rig.dt * 4.0f);
}

void CameraControl::placeCamera(Rig& rig) {
    // The eye height is not added in third person; camPos is then the followed point moved by the
    // stance along the player's up.
    if (thirdPersonActive) {
        camPos = tempLerpPos + rig.playerUp * stancePosAmt;
        return;
    }
    const glm::vec3 anim = rig.carrier->camPosAnim;
    const glm::vec2 bob = rig.bob->camPosBobAmt;
    // The camera animation is scaled per axis by the bob amounts. Sideways it follows the player's
    // right, but height goes along the world's y: a dampOrg of 0.8 with anim.y 0.02 and bob.y 0.5
    // puts the eye 0.81 above the followed point.
    camPos =
        tempLerpPos + rig.playerRight * (anim.x * bob.x) + glm::vec3(0.0f, dampOrg + anim.y * bob.y, 0.0f);
}

// Landing dip (every frame, paused or not) ------------------------------------------------------------

void CameraControl::landingDip(Rig& rig, float now) {
    const PlayerBodyController& body = *rig.body;
    // landState marks a landing already handled, so the dip starts once, on the first frame on
    // which the body counts as landed, and not again while it stays down.
    if (body.fallingDistance < kLandingFall && !body.jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && landStartTime + landTime < now) {
        landState = false;
    }
    if (now < landStartTime + landTime) {
        // The cap of 0.1 s keeps one long frame from pushing the view far down. With a dt of 0 the
        // step is 0 and the dip holds still.
        const float step = landAmt * std::min(0.1f, rig.dt);
        // Down in the first half, up in the second: with landAmt 1 and landTime 0.4, landValue
        // sinks to about -0.2 and returns to about 0.
        landValue += now <= landStartTime + landTime * 0.5f ? -step : step;
    } else {
        // Frames rarely split the two halves evenly, so what is left over is cleared here and
        // cannot add up over many landings.
        landValue = 0.0f;
    }
    // Zooming keeps a third of the usual dip: a landValue of -0.2 gives -0.02 instead of -0.06.
    gunDown = landValue * (rig.vitals->zoomed ? 0.1f : 0.3f);
    // The dip is held back from the bob for the same time after movingTime in which follow() may
    // follow rigidly; gunDown itself keeps its value.
    rig.bob->jumpOffset = now > movingTime + kRigidFollowTime ? gunDown : 0.0f;
}

} // namespace qf
