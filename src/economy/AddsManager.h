#pragma once
// AddsManager: keeps the screen on and itself alive for the whole run; nothing more.

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class AddsManager : public Component {
public:
    /// The cached component if it still exists, else the first active one in the loaded scenes.
    static AddsManager* Instance();

    static void describe(TypeInfo<AddsManager>& t);

    void onCreate() override;

private:
    static inline ClassWide<Ref<AddsManager>> cached;
};

} // namespace qf
