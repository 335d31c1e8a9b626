/*
 * Registers the area's kind as a field of its type description.
 */
#include "platform/navigation/NavArea.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void NavArea::describe(TypeInfo<NavArea>& t) {
    t.field("kind", &NavArea::kind);
}

} // namespace qf
