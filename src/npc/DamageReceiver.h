#pragma once
// DamageReceiver: an NPC's health, on the NPC beside its AI. Every hit notes its time in the
// agent (`attackedTime`: for 6 s the NPC's senses widen and it sees behind itself). A hit from a
// known attacker that arrives once health is already below 65 % of what it started with turns
// the NPC against that attacker (an NPC of another faction, or the player unless the agent
// ignores friendly fire), unless it is already turned (`damaged`) or hunts the player anyway.
// At 0 the NPC dies: it leaves the registry and its spawner, its navigation agent stops, its
// routines stop and its AI is switched off (other NPCs drop it as a target). That death is
// reported to the level controller first: a `friendly` NPC's costs a star, any other's counts
// toward the wave (levels/LevelReports.h).
//
//   Neighbour: AI, NavAgent, NpcAttack, DamageReceiver { hitPoints 100 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/kit/Damageable.h"

namespace qf {

class AI;

class DamageReceiver : public Component, public Damageable {
public:
    /// Share of the starting health below which a hit turns the NPC on its attacker.
    static constexpr float turnBelow = 0.65f;

    float hitPoints = 100.0f;        ///< health now
    float initialHitPoints = 0.0f;   ///< health when the NPC was created
    float sneakHitMultiplier = 2.0f; ///< the player's hits from behind a calm NPC count this much more
    bool dead = false;
    bool friendly = false; ///< an NPC the level asks the player to keep alive

    static void describe(TypeInfo<DamageReceiver>& t);

    void onCreate() override;

    void ApplyDamage(float amount) override;
    void ApplyDamageFrom(float amount, const DamageInfo& from) override;
    /// For scenes and scenarios: a hit dealt by `attacker`.
    void ApplyDamageBy(float amount, Ref<SceneObject> attacker);
    void Die();

private:
    static constexpr float fallDegrees = 85.0f;
    static constexpr double fallSeconds = 0.6;

    void turnOnAttacker(AI& ai, const SceneObject& attacker);
    /// The dead body (his model) tips over backwards.
    void fallOver(const AI& ai);
    bool isPlayer(const AI& ai, const SceneObject& attacker) const;
};

} // namespace qf
