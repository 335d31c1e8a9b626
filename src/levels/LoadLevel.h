#pragma once
// LoadLevel: moves on from its scene to the scene at build index 1, `Delay` seconds of game time
// after its scene starts (the time scale is set to 1 first, so a paused game moves on too).

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class LoadLevel : public Component {
public:
    float Delay = 3.0f; ///< s

    static void describe(TypeInfo<LoadLevel>& t);

    void onStart() override;
    void nextLevel();
};

} // namespace qf
