/*
 * Fills a type registry with the UI components, tying each class to the string that scenes know it
 * by. A new UI component needs a line here before it can be found by name.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SceneLink.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiClickSound.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace qf {

// The names are separate literals, so renaming a class leaves its scene name unchanged.
void registerUiComponents(TypeRegistry& types) {
    types.add<Canvas>("Canvas");
    types.add<UiRect>("UiRect");
    types.add<UiText>("UiText");
    types.add<UiImage>("UiImage");
    types.add<UiButton>("UiButton");
    types.add<UiClickSound>("UiClickSound");
    types.add<CanvasGroup>("CanvasGroup");
    types.add<UiListLayout>("UiListLayout");
    types.add<UiEventSystem>("UiEventSystem");
    types.add<SceneLink>("SceneLink");
}

} // namespace qf
