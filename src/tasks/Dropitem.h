#pragma once
// Dropitem: the HUD's drop button. Holding it down charges the throw: `force` starts at
// `minimumForce` and grows by `increment` every 0.2 s of game time until it reaches `MaxForce`,
// while the power bar shows the charge one step behind. Lifting the finger throws the held item
// along the main camera's view with an impulse of `force` (N s): the item drops off the hand
// anchor, back on layer 0 with its collider on and its body dynamic. Half a second later the
// most recently picked of the remaining items is shown (and the button with it), if any is left.
// The thrown item's AudioSource, if it has one, plays `throwSound` as it leaves the hand.
//
// The press and release arrive as pointer events on the button's object (the event system).

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class Collider;
class UiImage;

class Dropitem : public Component {
public:
    float force = 0.0f;          ///< N s, the charge so far
    Ref<UiImage> powerDisPlayer; ///< the power bar; its fill shows force / MaxForce
    float increment = 1.0f;      ///< N s added per 0.2 s step
    float minimumForce = 5.0f;   ///< N s at the start of a press
    float MaxForce = 10.0f;      ///< N s where charging stops; the bar's full scale
    AudioClipRef throwSound;     ///< played by the thrown item's AudioSource; none when empty

    static void describe(TypeInfo<Dropitem>& t);

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    Routine AddForce();
    void DelayToActiveOtherItemAfterThrough();
    /// Lets the items thrown a moment ago collide with the thrower again.
    void RestoreThrowerContact();

private:
    /// An item released reaching into the thrower's body, and that body: they pass through each
    /// other for a moment instead of the body squeezing the item into the wall in front.
    struct Passing {
        Ref<Collider> item;
        Ref<Collider> thrower;
        double until = 0.0;
    };

    void startAddForce();
    void setFill(float fill);
    void throwItem(SceneObject& item);
    void releaseFromHand(SceneObject& item);

    std::vector<Passing> passing_;
};

} // namespace qf
