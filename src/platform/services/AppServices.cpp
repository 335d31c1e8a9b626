/*
 * Records the pages the game asks to open, without opening them.
 */
#include "platform/services/AppServices.h"

namespace qf {

AppServices::AppServices(bool authoring) : authoring_(authoring) {}

void AppServices::openUrl(std::string_view url) {
    opened_.emplace_back(url);
}

} // namespace qf
