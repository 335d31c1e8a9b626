/*
 * Shows one level's stored progress on its button and starts that level when pressed. Both onStart
 * and onEnable go through showStatus, which reads the store afresh and picks the look from the
 * unlock status first and the completion status second. loadLevel checks the unlock status again,
 * then hands the choice to the next scene through the stored current level.
 */
#include "levels/LevelSelection.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/PrefsManager.h"

namespace qf {

void LevelSelection::describe(TypeInfo<LevelSelection>& t) {
    t.field("levelNo", &LevelSelection::levelNo).field("levelTxt", &LevelSelection::levelTxt);
    t.field("levelLock", &LevelSelection::levelLock).field("starPanel", &LevelSelection::starPanel);
    t.field("star", &LevelSelection::star).field("levelTimeText", &LevelSelection::levelTimeText);
    t.field("levelButton", &LevelSelection::levelButton);
    t.handler("loadLevel", &LevelSelection::loadLevel);
}

void LevelSelection::onCreate() {
    levelButton = object().component<UiButton>();
}

void LevelSelection::onStart() {
    // The label is 1-based while levelNo is 0-based: levelNo 1 reads "2".
    if (UiText* number = levelTxt.get()) number->text = std::to_string(levelNo + 1);
    showStatus();
}

void LevelSelection::onEnable() {
    showStatus();
}

void LevelSelection::showStatus() {
    UiButton* button = levelButton.get();
    if (PrefsManager::getCurrentLevelStatus(levelNo) != PrefsManager::unLocked) {
        if (SceneObject* lock = levelLock.get()) lock->setActive(true);
        if (button) button->interactable = false;
        // A locked level stops here, so its star images and time text stay as they were.
        return;
    }
    if (SceneObject* lock = levelLock.get()) lock->setActive(false);
    if (button) button->interactable = true;
    if (PrefsManager::getLevelCompleteStatus(levelNo) == PrefsManager::completed) {
        if (UiText* time = levelTimeText.get()) {
            // The time is in plain seconds, not minutes: a stored 75 reads "75 sec".
            time->text = std::to_string(PrefsManager::getLevelBestTime(levelNo)) + " sec";
        }
        if (SceneObject* panel = starPanel.get()) panel->setActive(true);
        // Cleared first, because an earlier pass may have lit some: with 2 stars stored and three
        // images, images 0 and 1 are lit again below and 2 stays off.
        for (const Ref<SceneObject>& image : star) {
            if (SceneObject* o = image.get()) o->setActive(false);
        }
        // Never more than the panel has images: a store written elsewhere may say more.
        for (int k = 0; k < PrefsManager::getLevelsStars(levelNo) && k < static_cast<int>(star.size()); ++k) {
            if (SceneObject* o = star[static_cast<std::size_t>(k)].get()) o->setActive(true);
        }
        return;
    }
    for (const Ref<SceneObject>& image : star) {
        if (SceneObject* o = image.get()) o->setActive(false);
    }
    if (UiText* time = levelTimeText.get()) time->text = "--:--";
}

void LevelSelection::loadLevel() {
    // A locked button is not clickable; a call from elsewhere must not open a locked level either.
    if (PrefsManager::getCurrentLevelStatus(levelNo) != PrefsManager::unLocked) return;
    // Stored before the load is requested, because the level controller reads it while it is being
    // created.
    PrefsManager::setCurrentLevel(levelNo);
    engine().service<SceneManager>().loadAsync("Gameplay");
}

} // namespace qf
