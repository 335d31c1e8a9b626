#pragma once
// PrivacyPolicy: the main menu's privacy-policy prompt. Yes opens the advertising manager's
// PrivacyPolicyLink and closes the prompt; without a manager to be found it does nothing.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class PrivacyPolicy : public Component {
public:
    static void describe(TypeInfo<PrivacyPolicy>& t);
    void btnYes();
    void btnNo();
};

} // namespace qf
