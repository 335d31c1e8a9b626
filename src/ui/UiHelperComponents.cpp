/*
 * Enters the helper components in the type registry, each under a text name. The names repeat the
 * class names letter for letter, odd capitals included, and a lookup by name depends on that
 * spelling, so renaming a class should leave its text alone.
 */
#include "ui/UiHelperComponents.h"

#include "platform/core/TypeRegistry.h"
#include "ui/LoadAssetBundles.h"
#include "ui/SimpleFade.h"
#include "ui/SimpleMove.h"
#include "ui/SimpleRotate.h"
#include "ui/SimpleScale.h"
#include "ui/TagSelectorExample.h"
#include "ui/uiSCrollerAdjustment.h"

namespace qf {

void registerUiHelperComponents(TypeRegistry& types) {
    types.add<SimpleFade>("SimpleFade");
    types.add<SimpleMove>("SimpleMove");
    types.add<SimpleRotate>("SimpleRotate");
    types.add<SimpleScale>("SimpleScale");
    types.add<uiSCrollerAdjustment>("uiSCrollerAdjustment");
    types.add<TagSelectorExample>("TagSelectorExample");
    types.add<LoadAssetBundles>("LoadAssetBundles");
}

} // namespace qf
