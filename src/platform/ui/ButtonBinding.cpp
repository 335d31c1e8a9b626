/*
 * Registers the binding's three fields under the names that scene data uses for them.
 */
#include "platform/ui/ButtonBinding.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void ButtonBinding::describe(TypeInfo<ButtonBinding>& t) {
    t.field("target", &ButtonBinding::target);
    t.field("handler", &ButtonBinding::handler);
    t.field("argument", &ButtonBinding::argument);
}

} // namespace qf
