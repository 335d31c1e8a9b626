#pragma once
// GenericPopup: named message panels shown on request with a heading, a description, an optional
// effect object and a sound. It lives for the whole run once its scene has loaded (it keeps its
// object across loads), so other code asks for a panel by name through `GenericPopup::instance`:
//
//   if (GenericPopup* popup = GenericPopup::instance.get().get())
//       popup->ShowPopup("complete", "Congratulations", "500 cash has been added", false);

#include "platform/core/Asset.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>
#include <vector>

namespace qf {

class AudioSource;
class UiButton;
class UiText;

class GenericPopup : public Component {
public:
    /// One named panel.
    struct Popup {
        std::string popupName = "null"; ///< the name callers use; "null" marks the empty record
        Ref<SceneObject> panel;
        Ref<UiText> heading;
        Ref<UiText> description;
        AudioClipRef audio; ///< played once per showing while "Sound" is 1
        Ref<UiButton> btn_ok;
        /// Only the first is used: shown with the panel and destroyed a second later.
        std::vector<Ref<SceneObject>> additionalObjs;

        static void describe(TypeInfo<Popup>& t);
    };

    static inline ClassWide<Ref<GenericPopup>> instance;

    Ref<AudioSource> startAudioSource;
    std::vector<Popup> popups;

    static void describe(TypeInfo<GenericPopup>& t);

    void onCreate() override;

    /// Shows the first panel named `name`; false (and an error line) when there is none. Four
    /// arguments: not a handler (code calls it; tests through tests/ui/GenericPopupTest.cpp).
    bool ShowPopup(const std::string& name, const std::string& heading, const std::string& description,
                   bool DisablePopup);
    void BtnOkClick(Ref<SceneObject> ObjectToDisable);
    void OnPoppersDestroy(Ref<SceneObject> poppers);

private:
    Routine okbuttonOff(Ref<SceneObject> panel);
};

} // namespace qf
