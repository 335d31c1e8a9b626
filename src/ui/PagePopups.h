#pragma once
// The three small page prompts of the main menu: more games, the privacy policy and the social
// page. Each opens its page on yes (when the advertising manager can be found, as the more-games
// and privacy links are its settings) and closes on no.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class _MoreGames : public Component {
public:
    static void describe(TypeInfo<_MoreGames>& t);
    void btnYes();
    void btnNo();
};

class PrivacyPolicy : public Component {
public:
    static void describe(TypeInfo<PrivacyPolicy>& t);
    void btnYes();
    void btnNo();
};

/// The social page: through the social network's own app when it is installed, else on its web site.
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
