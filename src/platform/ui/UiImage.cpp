/*
 * Lists the image's sprite, tint, fill settings and raycast switch as named fields, so they can be
 * reached by name through the type description.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void UiImage::describe(TypeInfo<UiImage>& t) {
    t.field("sprite", &UiImage::sprite);
    t.field("colour", &UiImage::colour);
    t.field("fillAmount", &UiImage::fillAmount);
    t.field("fillMethod", &UiImage::fillMethod);
    t.field("fillOrigin", &UiImage::fillOrigin);
    t.field("fillClockwise", &UiImage::fillClockwise);
    t.field("raycastTarget", &UiImage::raycastTarget);
}

} // namespace qf
