/*
 * Draws the level's state onto the HUD and turns an outcome into a popup. Each frame the clock
 * line is compared with what was last drawn and rewritten only on a change, while the two Show
 * methods are called by LevelsController a short delay after it has settled the outcome. Every
 * reference goes through a null-checking helper, so a scene may leave parts unset. Popups that end
 * play set the time scale to 0, and OnClickNextLevel sets it back to 1 before it reloads the
 * active scene.
 */
#include "levels/LevelHud.h"

#include "levels/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiText.h"
#include "progress/PrefsManager.h"

#include <algorithm>

namespace qf {

namespace {
void showHudPart(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}

void setHudText(const Ref<UiText>& label, const std::string& text) {
    if (UiText* t = label.get()) t->text = text;
}

// Sets every image, on or off, so a falling count also hides stars shown earlier: with three
// images and count 2, images 0 and 1 are on and 2 is off.
void showFirstStars(const std::vector<Ref<SceneObject>>& stars, int count) {
    for (std::size_t i = 0; i < stars.size(); ++i) showHudPart(stars[i], static_cast<int>(i) < count);
}

std::string levelNightName(const LevelsController& controller) {
    return "Night " + std::to_string(controller.currentLevelNumber + 1);
}

/// What the clock means on this level: time left against a limit, or time spent.
std::string levelTimeLine(LevelMode mode, int seconds) {
    return (mode == LevelMode::TimeTrial ? "Time left " : "Time ") + LevelHud::clockFace(seconds);
}

// With no current level the mode falls back to TimeTrial, the same fallback the controller uses
// when it stores a result.
LevelMode levelModeOf(const LevelsController& controller) {
    Level* level = controller.currentLevel.get();
    return level ? level->getMode() : LevelMode::TimeTrial;
}
} // namespace

void LevelHud::describe(TypeInfo<LevelHud>& t) {
    t.field("clockPanel", &LevelHud::clockPanel).field("clockText", &LevelHud::clockText);
    t.field("clockStars", &LevelHud::clockStars).field("popupLevelComplete", &LevelHud::popupLevelComplete);
    t.field("completeTitle", &LevelHud::completeTitle).field("completeStars", &LevelHud::completeStars);
    t.field("completeTime", &LevelHud::completeTime).field("completeBest", &LevelHud::completeBest);
    t.field("nextButton", &LevelHud::nextButton).field("popupLevelFailed", &LevelHud::popupLevelFailed);
    t.field("failedReason", &LevelHud::failedReason).field("caughtNote", &LevelHud::caughtNote);
    t.field("nightBriefing", &LevelHud::nightBriefing);
    t.classField("instance", LevelHud::instance);
    t.handler("OnClickNextLevel", &LevelHud::OnClickNextLevel);
}

// The remainder is padded by hand to two digits: 125 gives 2 and 5, so "2:05", while 70 gives
// "1:10".
std::string LevelHud::clockFace(int seconds) {
    seconds = std::max(seconds, 0);
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void LevelHud::onCreate() {
    instance = Ref<LevelHud>(this);
}

void LevelHud::onStart() {
    // A scene without a level controller plays the task chain alone: no clock.
    const LevelsController* controller = LevelsController::instence.get().get();
    showHudPart(clockPanel, controller != nullptr);
    // Blanked at the start, so the note has text only once a catch is reported.
    setHudText(caughtNote, "");
    const Level* level = controller ? controller->currentLevel.get() : nullptr;
    setHudText(nightBriefing, level ? level->LevelStartMessage : "");
}

void LevelHud::onUpdate() {
    if (const LevelsController* controller = LevelsController::instence.get().get())
        refreshClock(*controller);
}

void LevelHud::refreshClock(const LevelsController& controller) {
    // Clamped to the images there are, which also keeps the value at 0 or more; the initial
    // shownStars_ of -1 therefore never matches and the first call draws.
    const int stars = std::clamp(controller.levelsStar, 0, static_cast<int>(clockStars.size()));
    // Both values are compared, because a friendly's death can cost a star within the same clock
    // second.
    if (controller.levelsTime == shownTime_ && stars == shownStars_) return;
    shownTime_ = controller.levelsTime;
    shownStars_ = stars;
    setHudText(clockText, levelNightName(controller) + "   " + clockFace(controller.levelsTime));
    showFirstStars(clockStars, stars);
}

void LevelHud::freeze() {
    engine().clock().setTimeScale(0.0);
}

void LevelHud::ShowLevelComplete(LevelsController& controller) {
    const int level = controller.currentLevelNumber;
    const LevelMode mode = levelModeOf(controller);
    setHudText(completeTitle, levelNightName(controller) + " complete");
    showFirstStars(completeStars,
                   std::clamp(controller.levelsStar, 0, static_cast<int>(completeStars.size())));
    setHudText(completeTime, levelTimeLine(mode, controller.levelsTime));
    // The best values come from the store, which LevelComplete writes before it schedules this
    // popup, so they already take this run into account.
    setHudText(completeBest, "Best: " + clockFace(PrefsManager::getLevelBestTime(level)) + ", " +
                                 std::to_string(PrefsManager::getLevelsStars(level)) + " stars");
    // Levels are 0-based: with three levels, level 1 shows the button (2 < 3) and level 2 hides it
    // (3 < 3 fails).
    showHudPart(nextButton, level + 1 < controller.levelCount());
    showHudPart(popupLevelFailed, false);
    showHudPart(popupLevelComplete, true);
    freeze();
}

void LevelHud::ShowLevelFailed(LevelsController& controller) {
    if (controller.failure == LevelsController::Failure::Caught) {
        // The task HUD's game-over popup is on its way with the hint; it carries this line too.
        setHudText(caughtNote, levelNightName(controller) + " failed");
        // Leaves before the freeze: for a catch this class neither opens a popup nor stops time.
        return;
    }
    const bool noStars = controller.failure == LevelsController::Failure::NoStars;
    setHudText(failedReason, noStars ? "No stars left: a friend of the house did not make it."
                                     : "Time's up! " + levelNightName(controller) + " is lost.");
    showHudPart(popupLevelFailed, true);
    freeze();
}

void LevelHud::OnClickNextLevel() {
    const LevelsController* controller = LevelsController::instence.get().get();
    if (!controller || controller->currentLevelNumber + 1 >= controller->levelCount()) return;
    // Must be stored before the load, since the reloaded scene's controller picks its level from
    // this value in onCreate.
    PrefsManager::setCurrentLevel(controller->currentLevelNumber + 1);
    engine().clock().setTimeScale(1.0);
    auto& scenes = engine().service<SceneManager>();
    scenes.loadAsync(scenes.activeSceneName());
}

} // namespace qf
