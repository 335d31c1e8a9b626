#include "platform/services/AppServices.h"

#include "platform/core/Engine.h"

namespace qf {

AppServices::AppServices(const EngineConfig& config) : authoring_(config.authoring) {}

void AppServices::openUrl(std::string_view url) {
    opened_.emplace_back(url);
}

} // namespace qf
