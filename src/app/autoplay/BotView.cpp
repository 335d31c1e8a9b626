/*
 * Turns the live level into plain values the bot can decide on. A refresh looks up the level's
 * fixed objects once a load, then reads the player, the HUD and, when asked to look around, the
 * neighbour; the player comes first because the neighbour is judged from eye_ and feet_. Between
 * looks the neighbour's last known state stands, so it can be some frames old. The queries at the
 * end lean on what refresh stored and should be called only after it has returned true.
 */
#include "app/autoplay/BotView.h"

#include "app/autoplay/FlatGeometry.h"
#include "levels/LevelHud.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ScenePath.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiText.h"
#include "tasks/HudTexts.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/UIController.h"
#include "tasks/pickupItem.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace qf {

namespace {

// What blocks the view: the level's default layer, walls, furniture, doors, the ground.
constexpr std::uint32_t solidLayers = LayerMask::of({0, 10, 11, 13, 20});
constexpr float neighbourEyeHeight = 1.6f;
constexpr double heardSeconds = 0.8; ///< a step or a word this recent still tells where he is

bool shown(const Ref<SceneObject>& object) {
    return object && object->activeInHierarchy();
}

// Depth first in child order, so the first match wins; the starting object itself is not tested.
SceneObject* findBelow(SceneObject* object, std::string_view name) {
    if (!object) return nullptr;
    for (const auto& child : object->children()) {
        if (child->name == name) return child.get();
        if (SceneObject* found = findBelow(child.get(), name)) return found;
    }
    return nullptr;
}

// Null unless both the popup and the button are active, so a non-null result is a button on show.
SceneObject* shownButton(const Ref<SceneObject>& popup, std::string_view name) {
    if (!shown(popup)) return nullptr;
    SceneObject* button = findBelow(popup.get(), name);
    return button && button->activeInHierarchy() ? button : nullptr;
}

// Climbs from the object itself to the top, so any part below the owner counts. A null object
// gives false.
bool belongsTo(const SceneObject* object, const SceneObject* owner) {
    for (; object; object = object->parent())
        if (object == owner) return true;
    return false;
}

} // namespace

// Tests an axis-aligned box, with 0.2 of slack at the bottom for feet just under it: centre height
// 1 and half height 1 accept heights from -0.2 to 2.
bool HidingSpot::contains(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - centre);
    return d.x <= halfSize.x && d.z <= halfSize.z && p.y >= centre.y - halfSize.y - 0.2f &&
           p.y <= centre.y + halfSize.y;
}

bool BotView::refresh(bool lookAround) {
    UIController* hud = UIController::instence.get().get();
    TaskManager* tasks = TaskManager::instance.get().get();
    if (!hud || !tasks || !tasks->player) return false;
    // The level's fixed things are looked up once a load, not every frame.
    const Clock& clock = engine_.clock();
    // The moment of the load, which stays put during a level: time 130 with 30 since the load
    // gives 100. A new value or another task manager means the stored pointers belong to a level
    // that is gone.
    const double loadedAt = clock.time() - clock.timeSinceLevelLoad();
    if (loadedAt != loadedAt_ || tasks != tasks_) {
        loadedAt_ = loadedAt;
        tasks_ = tasks;
        root_ = resolveScenePath(engine_, "Tasks");
        npc_ = resolveScenePath(engine_, "Neighbour/NPC");
        awarenessEye_ = resolveScenePath(engine_, "HUD/Awareness/Eye");
        // Panes are searched for from the parent of Tasks, or from Tasks itself if it has none,
        // and kept only with the "Glass" tag.
        panes_.clear();
        if (root_)
            for (BreakableObject* pane :
                 (root_->parent() ? root_->parent() : root_)->componentsInChildren<BreakableObject>(true))
                if (pane->object().compareTag("Glass")) panes_.push_back(pane);
        hidingSpots_.clear();
        if (SceneObject* zones = resolveScenePath(engine_, "HidingZones")) readHidingSpots(*zones);
    }
    // taskThing and carriedItem walk root_ without a check, so the view counts as unreadable
    // without it.
    if (!root_) return false;
    player_ = tasks->player.get();
    readPlayer();
    readHud();
    if (lookAround) readNeighbour();
    return true;
}

void BotView::readPlayer() {
    feet_ = player_->node().position();
    const glm::vec3 f = player_->node().forward();
    // Yaw 0 faces +z and 90 faces +x, the convention Bot::turnToward relies on.
    yaw_ = glm::degrees(std::atan2(f.x, f.z));
    TaskManager& tasks = *TaskManager::instance.get().get();
    SceneObject* camera = tasks.playerMainCamera.get();
    // Without a camera the eye is taken to be 1.6 above the feet.
    eye_ = camera ? camera->node().position() : feet_ + glm::vec3(0.0f, 1.6f, 0.0f);
    auto* body = player_->component<PlayerBodyController>();
    crouched_ = body && body->crouched;
    handItem_.reset();
    if (SceneObject* held = pickupItem::GetPickedItem().get(); held && held->activeInHierarchy())
        handItem_ = held->node().position();
}

void BotView::readHud() {
    UIController& hud = *UIController::instence.get().get();
    startButton_ = shownButton(hud.popupGameStart, "StartButton");
    caughtReplay_ = shownButton(hud.popupGameOver, "ReplayButton");
    // Several popups have a button named "ReplayButton", so the search has to start from the right
    // popup.
    playAgain_ = shownButton(hud.popupGameComplete, "ReplayButton");
    gameComplete_ = shown(hud.popupGameComplete);
    nightOver_ = nullptr;
    // Both the failed and the complete popup of the night count as its end, the failed one first;
    // without a LevelHud there is no such button.
    if (LevelHud* night = LevelHud::instance.get().get()) {
        nightOver_ = shownButton(night->popupLevelFailed, "ReplayButton");
        if (!nightOver_) nightOver_ = shownButton(night->popupLevelComplete, "ReplayButton");
    }
    pickupButton_ = hud.pickupButtun.get();
    pickupShown_ = shown(hud.pickupButtun);
    dropButton_ = hud.dropButtun.get();
    dropShown_ = shown(hud.dropButtun);
    alarmed_ = awarenessEye_ && awarenessEye_->activeInHierarchy();
    // Cleared first, so a hidden line, or one whose first child has no text, reads as blank, which
    // Bot::noteTask ignores during play.
    currentTask_.clear();
    if (shown(hud.currentTaskLine) && !hud.currentTaskLine->children().empty())
        if (auto* text = hud.currentTaskLine->children().front()->component<UiText>())
            currentTask_ = text->text;
}

// Finds him by ear or by eye. Hearing sets the position alone; the returns further down keep that
// position but leave neighbourSeen_ false, so he can be known without being seen.
void BotView::readNeighbour() {
    neighbour_.reset();
    neighbourSeen_ = false;
    if (!npc_ || !npc_->activeInHierarchy()) return;
    const glm::vec3 at = npc_->node().position();
    const glm::vec3 head = at + glm::vec3(0.0f, neighbourEyeHeight, 0.0f);
    const glm::vec3 toHim = head - eye_;
    const float distance = glm::length(toHim);
    // Also guards the division by distance in the raycast.
    if (distance < 0.01f) return;
    // heardLately stands first so that its cursor advances even when he is out of hearing range.
    if (heardLately() && glm::length(levelled(at - feet_)) <= hearingRange) neighbour_ = at;
    // In the view cone, and the first solid thing on the line from the eye is he.
    const glm::vec3 look = levelled(player_->node().forward());
    const glm::vec3 across = levelled(toHim);
    // Straight above or below there is no bearing to compare, so the cone test is skipped.
    if (glm::length(across) > 0.01f && glm::length(look) > 0.01f) {
        const float cosine = glm::dot(glm::normalize(across), glm::normalize(look));
        // The cosine falls as the angle grows: with a half angle of 60 the limit is 0.5, and 70
        // off gives 0.34, which is outside.
        if (cosine < std::cos(glm::radians(viewHalfAngle))) return;
    }
    // Reaches 0.5 past his head so that the ray can strike his own collider.
    auto hit = engine_.service<PhysicsWorld>().raycast(eye_, toHim / distance, distance + 0.5f, solidLayers,
                                                       QueryTriggers::Ignore);
    // Something else blocks the view only if it is more than 0.3 short of him: at distance 5, a
    // hit at 4.0 hides him and one at 4.8 does not. No hit at all counts as seen.
    if (hit && !belongsTo(hit->object, npc_) && hit->distance < distance - 0.3f) return;
    neighbour_ = at;
    neighbourSeen_ = true;
}

// Goes through the sounds played since the last call, so those between two looks are not missed. A
// step at 10.0 still counts at 10.7 but not at 10.9.
bool BotView::heardLately() {
    // His steps and his voice, played by his own sources, are what gives him away unseen.
    auto& audio = engine_.service<AudioSystem>();
    for (const AudioPlay& play : audio.playsSince(heardCursor_))
        if (belongsTo(play.source.get(), npc_)) lastHeard_ = play.time;
    heardCursor_ = audio.playCount();
    return engine_.clock().time() - lastHeard_ <= heardSeconds;
}

void BotView::readHidingSpots(SceneObject& zones) {
    hidingSpots_.clear();
    for (const auto& zone : zones.children()) {
        auto* box = zone->component<BoxCollider>();
        // Zones are read once a load, so one that is inactive at that moment stays out until the
        // next load.
        if (!box || !zone->activeInHierarchy()) continue;
        hidingSpots_.push_back({zone->name, zone->node().position(), box->size() * 0.5f});
    }
}

// Nearest by ground distance; on a tie the earlier one stays. Returns an empty name when there is
// no start point.
std::string BotView::nearestStartPoint() const {
    TaskManager* tasks = TaskManager::instance.get().get();
    std::string name;
    float best = 1.0e9f;
    for (const Ref<Node>& start : tasks ? tasks->playerStartPosition : std::vector<Ref<Node>>{}) {
        if (!start) continue;
        const float d = groundDistance(start->position(), feet_);
        if (d < best) {
            best = d;
            name = start->object().name;
        }
    }
    return name;
}

bool BotView::hidden() const {
    for (const HidingSpot& spot : hidingSpots_)
        if (spot.contains(feet_)) return true;
    return false;
}

// Returns the first active task whose headline matches; pickup is written only then, so callers
// must not read it after an empty result.
std::optional<LevelThing> BotView::taskThing(const std::string& headline, bool& pickup) const {
    // The line heads one of the level's task descriptions; the task's marker is where it sends
    // the player, as "beside the red flower pot" does.
    TaskManager* tasks = TaskManager::instance.get().get();
    if (!tasks || headline.empty()) return std::nullopt;
    for (const auto& child : root_->children()) {
        auto* task = child->component<Task>();
        if (!task || !child->activeInHierarchy() || task->taskNumber < 0) continue;
        const auto number = static_cast<std::size_t>(task->taskNumber);
        // The bound is tested before the index is used, and negative numbers were turned away
        // before the unsigned cast.
        if (number >= tasks->taskInfo.size() ||
            taskHeadline(tasks->taskInfo[number].taskDefination) != headline)
            continue;
        pickup = task->picupItem;
        return LevelThing{child.get(), child->node().position()};
    }
    return std::nullopt;
}

std::optional<LevelThing> BotView::carriedItem() const {
    for (const auto& child : root_->children()) {
        auto* task = child->component<Task>();
        if (task && task->picupItem && task->showItemOnPlayerHand && child->activeInHierarchy())
            return LevelThing{child.get(), child->node().position()};
    }
    return std::nullopt;
}

// panes_ is filled once a load, so broken and inactive panes are filtered out here on each call.
std::vector<LevelThing> BotView::standingPanes() const {
    std::vector<LevelThing> standing;
    for (BreakableObject* pane : panes_)
        if (!pane->broken && pane->object().activeInHierarchy())
            standing.push_back({&pane->object(), pane->object().node().position()});
    return standing;
}

} // namespace qf
