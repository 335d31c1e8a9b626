#pragma once
// How the benchmarks on the real level start it: the project settings, the Gameplay scene, two
// frames for it to settle, the start popup's Start pressed as a player presses it, and ten frames
// more (the street and the houses across it are switched on then).

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "tasks/UIController.h"

namespace qf::bench {

/// False when any step fails (run from the repository, or set QF_ASSETS: LevelAssets.h).
inline bool startGameplay(Engine& engine) {
    auto frames = [&engine](int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(1.0 / 60.0);
    };
    if (engine.service<SceneManager>().loadProject()) return false;
    if (!engine.service<SceneManager>().loadNow("Gameplay").empty()) return false;
    frames(2);
    auto* hud = engine.findComponent<UIController>();
    SceneObject* panel = hud && hud->popupGameStart ? hud->popupGameStart->findChild("Panel") : nullptr;
    SceneObject* start = panel ? panel->findChild("StartButton") : nullptr;
    if (!start || !engine.service<EventSystem>().click(*start)) return false;
    frames(10);
    return true;
}

} // namespace qf::bench
