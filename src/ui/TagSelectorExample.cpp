/*
 * Publishes a tag name and a list of tag names as fields, without behaviour of its own.
 */
#include "ui/TagSelectorExample.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void TagSelectorExample::describe(TypeInfo<TagSelectorExample>& t) {
    t.field("TagFilter", &TagSelectorExample::TagFilter);
    t.field("TagFilterArray", &TagSelectorExample::TagFilterArray);
}

} // namespace qf
