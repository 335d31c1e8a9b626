#pragma once
// SettingsPopup: the settings popup of the main menu and the pause menu. Its - and + buttons move
// a volume or the look sensitivity a step, its switches flip inverted look and subtitles; each
// change is stored and in force at once (PlayerSettings). "Reset progress" opens the new-game
// confirmation, which does the wiping.
//
// Buttons bind Raise / Lower with "master", "effects", "voice" or "look", and Toggle with
// "invertLook" or "subtitles".

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class UiText;
struct PlayerSettings;

class SettingsPopup : public Component {
public:
    Ref<UiText> masterValue;
    Ref<UiText> effectsValue;
    Ref<UiText> voiceValue;
    Ref<UiText> lookValue;
    Ref<UiText> invertValue;
    Ref<UiText> subtitlesValue;
    Ref<SceneObject> popupResetGame; ///< the new-game confirmation, with its ResetPopup

    static void describe(TypeInfo<SettingsPopup>& t);

    void onEnable() override;

    void Show();
    void Close();
    void Raise(const std::string& setting);
    void Lower(const std::string& setting);
    void Toggle(const std::string& setting);
    void ResetProgress();

private:
    void change(const std::string& setting, int steps);
    void store(const PlayerSettings& settings);
    void showValues(const PlayerSettings& settings);
};

} // namespace qf
