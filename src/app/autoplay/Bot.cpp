/*
 * Plays the game as a small state machine that is stepped once before each frame. A step lets go
 * of the last press, refreshes the view and books task progress; a popup then takes the whole
 * frame, and otherwise the neighbour is checked before the handler of the current mode runs.
 * Because that check comes first, a switch to hiding or fleeing acts in the same frame. The timers
 * errandAt_ and hudWaitFrom_ mean "unset" when negative, so writing -1.0 forces a new errand or
 * restarts the popup wait.
 */
#include "app/autoplay/Bot.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/time/Clock.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qf {

namespace {

constexpr double hudDelay = 0.5;      ///< a player's moment before tapping a popup's button
constexpr double errandReplan = 0.5;  ///< seconds between looks at the errand
constexpr double chargeSeconds = 1.3; ///< holding the drop button this long is a full charge
constexpr double settleSeconds = 1.0; ///< still before a throw, for the view to settle
constexpr float walkAngle = 35.0f;    ///< beyond this off the way, turn on the spot first
constexpr float turnPerFrame = 12.0f; ///< degrees a frame of "Mouse X" turns at most
constexpr std::uint64_t lookEveryFrames = 6;

// Brings an angle into -180 to 180 so that a turn goes the short way round: a bearing of 170 less
// a yaw of -170 gives 340, which becomes -20.
float wrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// Drops the fraction and lets the minutes run past 59: 125.9 gives 02:05 and 3725 gives 62:05.
std::string clockText(double seconds) {
    char text[32];
    const int whole = static_cast<int>(seconds);
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

} // namespace

// The engine is held by reference and must outlive the bot. XOR with a constant keeps different
// seeds different, and equal seeds repeat the same choices from random_.
Bot::Bot(Engine& engine, std::uint64_t seed, bool keepPlaying, LogLine log)
    : engine_(engine), keepPlaying_(keepPlaying), hands_(engine), view_(engine),
      random_(seed ^ 0x9e3779b97f4a7c15ull), log_(std::move(log)) {}

void Bot::say(double now, const std::string& what) {
    if (log_) log_("[" + clockText(now) + "] " + what);
}

void Bot::beforeFrame(double now) {
    // Must come before the early returns below, or a crouch press would stay down while the level
    // is loading.
    hands_.beginFrame();
    // A look around ten times a second, as quick as a player takes in the view.
    if (!view_.refresh(engine_.clock().frameCount() % lookEveryFrames == 0)) {
        loaded_ = false;
        return;
    }
    // First frame with a readable level: plans made in the one before are dropped, and still()
    // releases axes that kept their last value while refresh was failing.
    if (!loaded_) {
        loaded_ = true;
        mode_ = Mode::Errand;
        route_.clear();
        errandAt_ = -1.0;
        hands_.still();
    }
    // Runs ahead of the return and the popup branch so that the last task, whose line empties as
    // the game completes, is still counted.
    noteTask(now);
    if (complete_ && !keepPlaying_) return;
    if (view_.startButton() || view_.caughtReplayButton() || view_.nightOverReplayButton() ||
        view_.gameComplete()) {
        handleHud(now);
        return;
    }
    // No popup is up, so the next one gets its full delay.
    hudWaitFrom_ = -1.0;
    if (view_.pickupOffered() && (errand_.kind == Errand::Kind::PickUp)) {
        hands_.tap(*view_.pickupButton());
        errandAt_ = -1.0;
    }
    mindNeighbour(now);
    // Near him but unseen, go on crouched; stand up again once he is off.
    const bool crouch = mode_ != Mode::Flee && evasion_.careful(now) && !view_.alarmed();
    // Crouch is a toggle, so a press is sent only when the wanted and actual state differ. The 0.4
    // second gap keeps a body that is slow to report the change from being toggled straight back.
    if (crouch != view_.crouched() && now - crouchToggled_ > 0.4) {
        hands_.toggleCrouch();
        crouchToggled_ = now;
    }
    switch (mode_) {
    case Mode::Hide:
    case Mode::Flee:
        doHide(now);
        break;
    case Mode::Throw:
        doThrow(now);
        break;
    case Mode::Errand:
        doErrand(now);
        break;
    }
}

// Waits hudDelay from the first frame a popup is seen, then taps one button. Completion is tested
// first and returns, so the other popups are not looked at while it shows.
void Bot::handleHud(double now) {
    hands_.still();
    if (hudWaitFrom_ < 0.0) hudWaitFrom_ = now;
    if (view_.gameComplete()) {
        // complete_ latches, so a popup that stays up for many frames counts as one game.
        if (!complete_) {
            ++gamesComplete_;
            say(now, "game complete after " + std::to_string(catches_) + " catch(es)");
        }
        complete_ = true;
        SceneObject* again = view_.playAgainButton();
        if (keepPlaying_ && again && now - hudWaitFrom_ >= hudDelay) {
            say(now, "play again");
            hands_.tap(*again);
            complete_ = false;
            hudWaitFrom_ = -1.0;
        }
        return;
    }
    if (now - hudWaitFrom_ < hudDelay) return;
    if (SceneObject* replay = view_.caughtReplayButton()) {
        ++catches_;
        say(now, "caught (" + std::to_string(catches_) + "): Replay");
        hands_.tap(*replay);
    } else if (SceneObject* again = view_.nightOverReplayButton()) {
        ++nightsOver_;
        say(now, "the night is over (its clock ran out): Try again");
        hands_.tap(*again);
    } else if (SceneObject* start = view_.startButton()) {
        char where[96];
        std::snprintf(where, sizeof where, "start at %s (%.1f, %.1f)", view_.nearestStartPoint().c_str(),
                      view_.feet().x, view_.feet().z);
        say(now, where + (view_.currentTask().empty() ? std::string() : ": " + view_.currentTask()));
        hands_.tap(*start);
    }
    // Restarts the wait after a tap, so a popup that is still up is tapped again half a second
    // later and not on every frame.
    hudWaitFrom_ = -1.0;
    mode_ = Mode::Errand;
    route_.clear();
}

// Infers progress from the headline changing. The first headline is just remembered; going from
// "A" to "B" counts A as done, and going from "B" to blank counts B only when the game is
// complete.
void Bot::noteTask(double now) {
    // The line goes blank while a popup covers the HUD, and for good once the chain is done.
    const std::string& task = view_.currentTask();
    if (task.empty() && !view_.gameComplete()) return;
    if (task == lastTask_) return;
    if (!lastTask_.empty()) {
        ++tasksDone_;
        say(now, "task done: " + lastTask_ + (task.empty() ? "" : "; next: " + task));
    }
    lastTask_ = task;
    errandAt_ = -1.0;
}

// Decides whether to break off for the neighbour. A hiding spot is preferred to running; with
// neither to be had, the current mode carries on and modeSince_ is left alone.
void Bot::mindNeighbour(double now) {
    // Comes before the returns so that evasion keeps taking in sightings during a throw or while
    // hiding.
    evasion_.notice(view_, now);
    // Aiming can be abandoned because nothing is pressed yet. Leaving during Charge would skip the
    // letGo in doThrow and leave the drop button held.
    if (mode_ == Mode::Throw && throwStage_ != ThrowStage::Aim) return; // the throw is under way: finish it
    if (mode_ == Mode::Hide || mode_ == Mode::Flee || !evasion_.threatened(view_)) return;
    auto& nav = engine_.service<NavigationWorld>();
    // Already standing in a hiding spot with empty hands: staying put is hiding.
    if (!view_.handItem() && view_.hidden()) return;
    if (auto spot = evasion_.spotToHide(view_, nav)) {
        mode_ = Mode::Hide;
        spot_ = *spot;
        route_.setGoal(Evasion::standingPoint(*spot), 0.25f);
        say(now, "the neighbour is near: hiding in " + spot->name);
    } else if (auto away = evasion_.placeToFlee(view_, nav)) {
        mode_ = Mode::Flee;
        route_.setGoal(*away, 0.5f);
        say(now, "the neighbour is near: running off");
    } else {
        return;
    }
    modeSince_ = now;
}

// Serves both Hide and Flee: walks the route at a sprint, or stands and watches once inside the
// spot. The exit test below also runs on the way, so a hide can end before the spot is reached.
void Bot::doHide(double now) {
    auto& nav = engine_.service<NavigationWorld>();
    const bool there = mode_ == Mode::Hide ? spot_.contains(view_.feet()) : false;
    if (there) {
        hands_.move(0.0f, 0.0f);
        hands_.sprint(false);
        // Watch the way he would come.
        if (evasion_.lastSeenAt())
            faceToward(*evasion_.lastSeenAt(), turnPerFrame);
        else
            hands_.turn(0.0f);
    } else {
        Steering s = route_.steer(nav, view_.feet(), now, random_);
        if (mode_ == Mode::Flee && s.arrived) {
            mode_ = Mode::Errand;
            return;
        }
        walk(s, true);
    }
    // Counted from the moment the mode was chosen, walking included; it stops the bot from
    // flickering in and out of hiding.
    const double least = mode_ == Mode::Hide ? 3.0 : 1.0;
    if (now - modeSince_ >= least && evasion_.allClear(now)) {
        say(now, mode_ == Mode::Hide ? "all quiet: out of " + spot_.name : "all quiet");
        mode_ = Mode::Errand;
        route_.clear();
        // Fleeing has a second way out: after 4 seconds it is enough that he is no threat at
        // present, even if allClear does not hold yet.
        errandAt_ = -1.0;
    } else if (mode_ == Mode::Flee && now - modeSince_ > 4.0 && !evasion_.threatened(view_)) {
        mode_ = Mode::Errand;
        errandAt_ = -1.0;
    }
}

void Bot::doErrand(double now) {
    auto& nav = engine_.service<NavigationWorld>();
    // Replans at once when errandAt_ is negative, otherwise every half second, so the goal follows
    // changes in the level. The log line appears only when the kind or the target differs.
    if (errandAt_ < 0.0 || now - errandAt_ >= errandReplan) {
        Errand next = strategy_.next(view_, nav);
        if (next.kind != errand_.kind || next.what != errand_.what) {
            if (next.kind != Errand::Kind::Wait) say(now, "going for " + next.what);
        }
        errand_ = next;
        errandAt_ = now;
        if (errand_.kind == Errand::Kind::Wait)
            route_.clear();
        else
            route_.setGoal(errand_.goal, errand_.within);
    }
    if (errand_.kind == Errand::Kind::Wait) {
        hands_.still();
        return;
    }
    Steering s = route_.steer(nav, view_.feet(), now, random_);
    if (s.arrived && errand_.kind == Errand::Kind::Throw) {
        mode_ = Mode::Throw;
        throwStage_ = ThrowStage::Aim;
        throwStep_ = now;
        hands_.still();
        return;
    }
    if (s.arrived) {
        // A marker off the mesh (on a counter, in a wall): lean in toward it.
        s.push = 0.3f;
        s.toward = errand_.goal;
    }
    walk(s, false);
}

// Each stage times itself from throwStep_, which is reset on every change of stage. A full throw
// takes at least 1.0 + 1.3 + 1.5 = 3.8 seconds.
void Bot::doThrow(double now) {
    SceneObject* drop = view_.dropButton();
    switch (throwStage_) {
    case ThrowStage::Aim: // face the pane and stand still
        hands_.move(0.0f, 0.0f);
        faceToward(errand_.face, 2.0f);
        if (std::abs(turnToward(errand_.face)) < 0.5f && now - throwStep_ >= settleSeconds) {
            // An axis keeps its last value, so without this the view would go on turning during
            // the charge.
            hands_.turn(0.0f);
            // Nothing to throw with. Aiming took at least a second, longer than errandReplan, so
            // doErrand picks a new errand on the next frame it runs.
            if (!drop) {
                mode_ = Mode::Errand;
                return;
            }
            hands_.pressDown(*drop);
            throwStage_ = ThrowStage::Charge;
            throwStep_ = now;
        }
        break;
    case ThrowStage::Charge:
        if (now - throwStep_ >= chargeSeconds) {
            if (drop) hands_.letGo(*drop);
            say(now, "threw at the glass");
            throwStage_ = ThrowStage::Watch;
            throwStep_ = now;
        }
        break;
    case ThrowStage::Watch: // it flies
        if (now - throwStep_ >= 1.5) {
            mode_ = Mode::Errand;
            errandAt_ = -1.0;
        }
        break;
    }
}

// Signed turn from the current yaw, positive to the right; height is ignored. atan2(x, z) puts 0
// at +z and 90 at +x, as readPlayer does for the yaw. Closer than 0.05 the direction means
// nothing, so the answer is 0.
float Bot::turnToward(const glm::vec3& point) const {
    const glm::vec3 d = point - view_.feet();
    if (glm::length(glm::vec2(d.x, d.z)) < 0.05f) return 0.0f;
    return wrapDegrees(glm::degrees(std::atan2(d.x, d.z)) - view_.yawDegrees());
}

// Turns at the cap while far off and by 80% of the remainder when near, which settles without
// overshooting: with a cap of 12, 40 off gives 12 and 5 off gives 4.
void Bot::faceToward(const glm::vec3& point, float maxTurn) {
    const float off = turnToward(point);
    hands_.turn(std::clamp(off, -maxTurn, maxTurn) * (std::abs(off) < maxTurn ? 0.8f : 1.0f));
}

// Steers by half the error, capped at turnPerFrame. A strafe is passed on whatever the facing;
// otherwise the bot stands until it is within walkAngle. From 90 off, turns of 12 leave 78, 66,
// 54, 42 and 30, and then it walks.
void Bot::walk(const Steering& s, bool sprint) {
    const float off = turnToward(s.toward);
    hands_.turn(std::clamp(off * 0.5f, -turnPerFrame, turnPerFrame));
    if (s.strafe != 0.0f) {
        hands_.move(s.push, s.strafe);
        hands_.sprint(false);
        return;
    }
    const bool onTheWay = std::abs(off) < walkAngle;
    hands_.move(onTheWay ? s.push : 0.0f, 0.0f);
    hands_.sprint(sprint && onTheWay);
}

} // namespace qf
