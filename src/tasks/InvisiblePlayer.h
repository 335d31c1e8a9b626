#pragma once
// InvisiblePlayer: a hiding zone. While the player's body overlaps the zone's trigger, the player
// vitals' invisible flag is set, which blanks the neighbour's senses; leaving clears it. The flag
// is one bool: leaving one of two overlapping zones clears it, and the other sets it again at the
// next physics step.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class PlayerVitals;

class InvisiblePlayer : public Component {
public:
    Ref<PlayerVitals> player; ///< found when the component starts

    static void describe(TypeInfo<InvisiblePlayer>& t);

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    static bool isPlayer(Collider& other);
    void setInvisible(bool invisible);
};

} // namespace qf
