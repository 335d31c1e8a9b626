#include "tasks/shuffleItem.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "tasks/pickupItem.h"

namespace qf {

void shuffleItem::describe(TypeInfo<shuffleItem>& t) {
    t.handler("NextItem", &shuffleItem::NextItem);
}

void shuffleItem::NextItem() {
    SceneObject* held = pickupItem::_itemToHold.get().get();
    if (!held) return;
    const auto& items = pickupItem::inHandItems.get();
    // Nothing carried (the only item was just thrown): there is nothing to show next.
    if (items.empty()) return;
    long index = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == held) index = static_cast<long>(i);
    // Right after a throw the held item is the thrown one, out of the list: it flies on, shown.
    const Ref<SceneObject> next = items[static_cast<std::size_t>(index + 1) % items.size()];
    if (SceneObject* shown = next.get()) pickupItem::showOnly(*shown);
    pickupItem::_itemToHold = next;
}

} // namespace qf
