#pragma once
// _MoreGames: the main menu's more-games prompt. Yes opens the advertising manager's
// moreGamesLink and closes the prompt; without a manager to be found it does nothing.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class _MoreGames : public Component {
public:
    static void describe(TypeInfo<_MoreGames>& t);
    void btnYes();
    void btnNo();
};

} // namespace qf
