/*
 * Lists the label's text and its drawing settings as named fields of the type description.
 */
#include "platform/ui/UiText.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void UiText::describe(TypeInfo<UiText>& t) {
    t.field("text", &UiText::text);
    t.field("fontSize", &UiText::fontSize);
    t.field("colour", &UiText::colour);
    t.field("alignment", &UiText::alignment);
    t.field("wrap", &UiText::wrap);
}

} // namespace qf
