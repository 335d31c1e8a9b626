#pragma once
// facebook: the main menu's social-page prompt. Yes opens the maker's social page through the
// social network's own app when it is installed, else on its web site (the "socialApp" and
// "social" links of assets/project.json); the prompt stays open.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class facebook : public Component {
public:
    static constexpr const char* socialAppPackage = "com.facebook.katana";

    static void describe(TypeInfo<facebook>& t);
    void btnYes();
    void btnNo();
    void FacebookClick();
    bool checkPackageAppIsPresent(const std::string& package);
};

} // namespace qf
