#pragma once
// CatchExplanation: fills the game-over popup's "why you were caught" line. It listens to the
// player vitals' damage entry (as the task manager's game over does): when the hit came from an
// NPC, it reads how that NPC last found the player (`AI::lastDetection`), finds the room the
// player stood in then (Room.h) and writes catchLine() into `line`, shown only when there is
// something to say. It writes at the hit, while the popup is still hidden; the popup shows it a
// second later. A hit with no NPC behind it (a fall) leaves no line.
//
//   HUD: CatchExplanation { line "HUD/PopupGameOver/Panel/Reason" }

#include "npc/Detection.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class UiText;
struct DamageInfo;

class CatchExplanation : public Component {
public:
    /// m above the player's noted position that is looked up among the rooms: his middle, well
    /// inside the storey he stands on.
    static constexpr float bodyLift = 0.5f;

    Ref<UiText> line; ///< the popup's line; its object shows only with a text

    static void describe(TypeInfo<CatchExplanation>& t);

    void onStart() override;

    /// The line for a catch by an NPC who noted `detection`.
    std::string explain(const Detection& detection) const;
    /// Writes the line for a hit dealt as `from` says.
    void caught(const DamageInfo& from);
};

} // namespace qf
