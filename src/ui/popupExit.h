#pragma once
// popupExit: an exit confirmation. Each time it opens it may show one of its descriptions at
// random; yes quits the game, no closes it.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>
#include <vector>

namespace qf {

class UiText;

class popupExit : public Component {
public:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Ref<UiText> descriptionText;

    static void describe(TypeInfo<popupExit>& t);

    void onEnable() override;

    void btnYes();
    void btnNo();
};

} // namespace qf
