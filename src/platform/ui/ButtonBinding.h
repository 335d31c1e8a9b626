#pragma once
// ButtonBinding: one entry of a button's onClick list in a scene file: the component to call, the
// name of one of its registered handlers, and an optional argument (null means none) whose kind
// picks among handlers of that name.
//
//   {"target": {"path": "Shop", "type": "ShopManager"}, "handler": "SelectGun", "argument": 2}

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

#include <string>

namespace qf {

struct ButtonBinding {
    Ref<Component> target;
    std::string handler;
    Json argument; ///< null: the handler takes no argument

    static void describe(TypeInfo<ButtonBinding>& t);
};

} // namespace qf
