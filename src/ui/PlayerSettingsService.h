#pragma once
// PlayerSettingsService: puts the stored player settings into force as the game starts and on
// every scene as it loads, before its first onCreate (a level's look controller turns by them
// from its first frame).

#include "platform/core/EngineService.h"

namespace qf {

class Engine;

class PlayerSettingsService : public EngineService {
public:
    explicit PlayerSettingsService(Engine& engine) : engine_(engine) {}

    void onBeforeFirstCreate(SceneObject& newRoot) override;

private:
    Engine& engine_;
};

} // namespace qf
