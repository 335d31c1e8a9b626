#pragma once
// AwarenessIndicator: the eye at the top of the HUD that tells the player how much the neighbours
// know. Nothing while none is after him; a half-open yellow eye, breathing slowly, while one is
// alert and searching without seeing him; a wide-open red eye that pops and throbs while one sees
// him. It shows the most alarming state over every NPC of the NpcRegistry, read each frame from
// their perception fields; it never changes an NPC. It fades in and out with game time, so it
// holds still while the level is paused.
//
//   HUD/Awareness: AwarenessIndicator { registry "NPC Manager", eye "HUD/Awareness/Eye",
//                                       searchingSprite ui/eye_searching.png, seenSprite ui/eye_seen.png }
//     Eye: UiRect, UiImage (inactive while nobody is after the player)

#include "hud/Awareness.h"
#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace qf {

class AI;

class NpcRegistry;
class UiImage;

class AwarenessIndicator : public Component {
public:
    Ref<NpcRegistry> registry; ///< none: the one on "NPC Manager", found at start
    Ref<UiImage> eye;          ///< the image it drives; its object shows only while needed
    SpriteRef searchingSprite;
    SpriteRef seenSprite;
    Colour searchingColour{0.96f, 0.78f, 0.22f, 1.0f};
    Colour seenColour{0.93f, 0.23f, 0.19f, 1.0f};
    float fadeTime = 0.25f; ///< s of game time to fade in or out

    // State.
    Awareness awareness = Awareness::Unaware; ///< what it shows now

    static void describe(TypeInfo<AwarenessIndicator>& t);

    void onStart() override;
    void onUpdate() override;

    /// What the registry's NPCs know of the player now.
    Awareness current() const;

private:
    void follow(Awareness now, float dt);
    void draw();
    /// 1 at rest, swelling and throbbing while seen.
    float sizeFactor(double time) const;
    float alphaFactor(double time) const;

    Awareness look_ = Awareness::Searching; ///< the look drawn; kept while fading out
    float visibility_ = 0.0f;               ///< 0 hidden .. 1 fully shown
    double seenSince_ = 0.0;                ///< game time the eye last opened wide
    glm::vec2 restSize_{0.0f};              ///< the eye's sizeDelta as the scene set it
    mutable std::vector<AI*> npcs_;         ///< the registry's NPCs, asked every frame
};

} // namespace qf
