#pragma once
// HandlerCalls: how many times each handler ran when called by name: from a button binding, a
// delayed call or the scenario driver. A call that game code makes directly in C++ is not seen.
// The scenario driver counts them between marks.
//
//   engine.handlerCalls().record("UIController", "OnCLickPause");
//   std::size_t n = engine.handlerCalls().count("UIController", "OnCLickPause");

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace qf {

class HandlerCalls {
public:
    /// Calls so far, by (the called component's registered type name, handler name).
    using Counts = std::map<std::pair<std::string, std::string>, std::size_t, std::less<>>;

    void record(std::string_view typeName, std::string_view handler) {
        ++counts_[{std::string(typeName), std::string(handler)}];
    }
    const Counts& counts() const { return counts_; }
    std::size_t count(std::string_view typeName, std::string_view handler) const {
        auto it = counts_.find(std::pair<std::string, std::string>{typeName, handler});
        return it == counts_.end() ? 0 : it->second;
    }

private:
    Counts counts_;
};

} // namespace qf
