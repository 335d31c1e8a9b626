#pragma once
// shuffleItem: the HUD's shuffle button, shown while two or more items are carried. NextItem
// hides the held item and shows the carried item after it, in pickup order, wrapping round.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class shuffleItem : public Component {
public:
    static void describe(TypeInfo<shuffleItem>& t);

    void NextItem();
};

} // namespace qf
