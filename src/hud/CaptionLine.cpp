/*
 * Keeps one caption up until a real-time deadline: show() sets the words, the panel and the
 * deadline, and onUpdate() calls hide() once the clock reaches it.
 */
#include "hud/CaptionLine.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiText.h"

namespace qf {

void CaptionLine::describe(TypeInfo<CaptionLine>& t) {
    t.field("panel", &CaptionLine::panel).field("label", &CaptionLine::label);
    t.handler("hide", &CaptionLine::hide);
}

void CaptionLine::onStart() {
    // A caption shown before this component starts stays up; otherwise the panel is put into its
    // hidden state.
    if (!showing_) hide();
}

void CaptionLine::onUpdate() {
    if (showing_ && engine().clock().realTime() >= hideAt_) hide();
}

void CaptionLine::show(const std::string& caption, float seconds) {
    if (UiText* text = label.get()) text->text = caption;
    if (SceneObject* shown = panel.get()) shown->setActive(true);
    hideAt_ = engine().clock().realTime() + seconds;
    showing_ = true;
}

void CaptionLine::hide() {
    showing_ = false;
    if (SceneObject* shown = panel.get()) shown->setActive(false);
    if (UiText* text = label.get()) text->text.clear();
}

} // namespace qf
