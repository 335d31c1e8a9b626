#pragma once
// Loading: the loading overlay. Asked to load a scene, it shows itself, waits a short delay of
// game time, starts a background load that replaces every loaded scene, and shows the load's
// progress on its bar and counter every frame until the load is done, when it destroys its own
// object (the new scene replaces the old one in any case).
//
//   loading->LoadLevel("Gameplay", 0.8f);

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <memory>
#include <string>

namespace qf {

class UiImage;
class UiText;
struct SceneLoadRequest;

class Loading : public Component {
public:
    Ref<UiImage> loadingBar;    ///< optional; its fill follows the progress
    Ref<UiText> LoadingCounter; ///< optional; the progress as a percentage
    /// The background load once started, else none.
    std::shared_ptr<const SceneLoadRequest> a;

    static void describe(TypeInfo<Loading>& t);

    void onEnable() override;
    void onUpdate() override;

    void LoadLevel(const std::string& level, float delay);
    void LoadLevel(int level, float delay);

    /// The counter's text for a progress: the percentage, cut to 4 characters, then " %".
    static std::string percentText(float progress);

private:
    Routine loadLevel(std::string level, float delay);
    Routine loadLevel(int level, float delay);
};

} // namespace qf
