#pragma once
// loadScene: the whole behaviour of the splash scene: two seconds after it starts, the main menu.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class loadScene : public Component {
public:
    static void describe(TypeInfo<loadScene>& t);

    void onStart() override;

private:
    Routine toMainMenu();
};

} // namespace qf
