#pragma once
// pickupItem: the HUD's pickup button. A task object that the player touches offers itself here
// (SetItemToPic); pressing the button (btnPickupItem) either completes a pickup task or takes a
// carried item into the player's hand: it hangs under the hand anchor `playerCenterPoint` on
// layer 22, its collider off and its body kinematic. Several items can be carried: the held one
// is shown, the others hang hidden under the same anchor (the shuffle button cycles them, the
// drop button throws the held one). A carried item sounds its AudioSource, if it has one, as it
// is taken, as a pickup task's object does as it completes.
//
// The offered item, the held item and the carried list are class-wide; the list starts empty
// each time a pickupItem is created (each level load).

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class pickupItem : public Component {
public:
    static inline ClassWide<Ref<SceneObject>> _itemToPic;  ///< the task object that last offered itself
    static inline ClassWide<Ref<SceneObject>> _itemToHold; ///< the carried item shown in the hand
    /// The carried items, in the order they were picked up.
    static inline ClassWide<std::vector<Ref<SceneObject>>> inHandItems;

    Ref<SceneObject> playerCenterPoint; ///< the hand anchor on the player rig
    bool _showAfterPick = false;        ///< the offered item is to be carried, not completed

    static void describe(TypeInfo<pickupItem>& t);

    void onCreate() override;

    void SetItemToPic(Ref<SceneObject> item, bool showAfterPicking);
    void btnPickupItem();

    /// Holds the most recently picked of the carried items and shows it; false when none is left.
    static bool SetPickedItem();
    static Ref<SceneObject> GetPickedItem();
    static void SetPickedItem(Ref<SceneObject> item);
    /// Shows `item` in the hand and hides every other carried item: one is shown at a time.
    static void showOnly(SceneObject& item);
    /// Whether `item` is one of the carried items.
    static bool isCarried(const SceneObject* item);

private:
    void carry(SceneObject& item);
    // Handler forms of the class-wide operations, so that scenes and scenarios reach them by name.
    bool pickLastCarried() { return SetPickedItem(); }
    Ref<SceneObject> heldItem() { return GetPickedItem(); }
    void holdItem(Ref<SceneObject> item) { SetPickedItem(item); }
};

} // namespace qf
