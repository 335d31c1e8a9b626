/*
 * Builds the store page address from a configured prefix and the encoded app identifier, and hands
 * page addresses to the app services. A missing address travels as an empty string, which openPage
 * logs and drops.
 */
#include "ui/PageLinks.h"

#include "platform/core/Engine.h"
#include "platform/services/AppServices.h"

#include <cctype>
#include <cstdio>

namespace qf {

namespace {
/// Percent-encodes all but the characters an address may carry as they are.
std::string encoded(const std::string& text) {
    std::string out;
    // The unsigned type matters: isalnum is undefined for the negative values a plain char can
    // hold.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for three characters and the terminator; a space becomes %20.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}
} // namespace

std::string storePageOfThisApp(Engine& engine) {
    const std::string store = engine.app().link("store");
    return store.empty() ? store : store + encoded(engine.app().identifier());
}

void openPage(Engine& engine, const std::string& address) {
    if (address.empty()) {
        engine.log().warning("links: no address for this page in assets/project.json; nothing opened");
        return;
    }
    engine.app().openUrl(address);
}

} // namespace qf
