#include "platform/services/AppServices.h"

namespace qf {

AppServices::AppServices(bool authoring) : authoring_(authoring) {}

std::string AppServices::link(std::string_view name) const {
    auto it = links_.find(name);
    return it == links_.end() ? std::string() : it->second;
}

void AppServices::openUrl(std::string_view url) {
    opened_.emplace_back(url);
}

} // namespace qf
