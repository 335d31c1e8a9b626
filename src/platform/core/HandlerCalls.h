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
    /// Orders (type, handler) pairs of owned or viewed texts alike, so that a lookup by views
    /// makes no strings: counting a call that was counted before allocates nothing.
    struct NameOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view at(a.first), bt(b.first);
            return at != bt ? at < bt : std::string_view(a.second) < std::string_view(b.second);
        }
    };
    /// Calls so far, by (the called component's registered type name, handler name).
    using Counts = std::map<std::pair<std::string, std::string>, std::size_t, NameOrder>;
    using Names = std::pair<std::string_view, std::string_view>;

    void record(std::string_view typeName, std::string_view handler) {
        auto it = counts_.find(Names{typeName, handler});
        if (it == counts_.end())
            it = counts_.emplace(std::pair{std::string(typeName), std::string(handler)}, 0).first;
        ++it->second;
    }
    const Counts& counts() const { return counts_; }
    std::size_t count(std::string_view typeName, std::string_view handler) const {
        auto it = counts_.find(Names{typeName, handler});
        return it == counts_.end() ? 0 : it->second;
    }

private:
    Counts counts_;
};

} // namespace qf
