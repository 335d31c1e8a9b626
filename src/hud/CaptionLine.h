#pragma once
// CaptionLine: the caption bar at the bottom of the level's HUD, where Captions puts the words of
// the neighbour's voice. It sits on an object that stays active and shows its `panel` (a dark
// backing holding `label`) for as long as a caption lasts, in real time, as the voice plays on
// through a pause.
//
//   HUD/Captions: CaptionLine { panel "HUD/Captions/Panel", label "HUD/Captions/Panel/Text" }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class UiText;

class CaptionLine : public Component {
public:
    Ref<SceneObject> panel; ///< shown while a caption is up
    Ref<UiText> label;      ///< the caption's words

    static void describe(TypeInfo<CaptionLine>& t);

    void onStart() override;
    void onUpdate() override;

    /// Shows `caption` for `seconds` of real time, replacing what is up.
    void show(const std::string& caption, float seconds);
    void hide();
    bool showing() const { return showing_; }

private:
    double hideAt_ = 0.0; ///< real time the caption goes
    bool showing_ = false;
};

} // namespace qf
