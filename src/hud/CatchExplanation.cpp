/*
 * Hooks into the player's damage at start, and on each hit turns the attacking NPC's last
 * detection into a sentence for the label. caught() finds the NPC and writes the label, while
 * explain() adds the room and leaves the wording to catchLine().
 */
#include "hud/CatchExplanation.h"

#include "hud/CatchLine.h"
#include "hud/Room.h"
#include "npc/AI.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/ui/UiText.h"

namespace qf {

void CatchExplanation::describe(TypeInfo<CatchExplanation>& t) {
    t.field("line", &CatchExplanation::line);
}

void CatchExplanation::onStart() {
    PlayerVitals* vitals = engine().findComponent<PlayerVitals>();
    if (!vitals) return;
    // Both through Refs: the hook outlives neither safely, and either may go first at unload.
    vitals->addDamageHook([self = Ref<CatchExplanation>(this), player = Ref<PlayerVitals>(vitals)](float) {
        if (CatchExplanation* me = self.get(); me && player) me->caught(player->lastDamage);
    });
}

std::string CatchExplanation::explain(const Detection& detection) const {
    std::string place;
    // Only these two senses have a place in their sentence, so the room search is skipped for the
    // others.
    if (detection.sense == Detection::Sense::Saw || detection.sense == Detection::Sense::HeardShot) {
        const glm::vec3 body = detection.playerPosition + glm::vec3(0.0f, bodyLift, 0.0f);
        if (const Room* room = Room::at(engine(), body)) place = room->title();
    }
    return catchLine(detection, place);
}

void CatchExplanation::caught(const DamageInfo& from) {
    const SceneObject* attacker = from.attacker.get();
    const AI* npc = attacker ? attacker->component<AI>() : nullptr;
    // Without an attacker or an AI on it the text stays empty, which below also clears and hides
    // the line of an earlier hit.
    const std::string text = npc ? explain(npc->lastDetection) : std::string();
    if (UiText* label = line.get()) {
        label->text = text;
        label->object().setActive(!text.empty());
    }
}

} // namespace qf
