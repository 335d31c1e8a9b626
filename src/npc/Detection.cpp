/*
 * Lists the fields of a Detection under their own names, so that they can be reached through its
 * TypeInfo.
 */
#include "npc/Detection.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void Detection::describe(TypeInfo<Detection>& t) {
    t.field("sense", &Detection::sense).field("distance", &Detection::distance);
    t.field("playerPosition", &Detection::playerPosition).field("npcPosition", &Detection::npcPosition);
    t.field("time", &Detection::time);
}

} // namespace qf
