#pragma once
// memberKey: a member function pointer as bytes, comparable with another. It lets a delayed call
// given as &T::Method find the handler registered for that method.

#include <cstring>
#include <string>
#include <type_traits>

namespace qf {

template <class Method>
std::string memberKey(Method method) {
    static_assert(std::is_member_function_pointer_v<Method>);
    std::string key(sizeof method, '\0');
    std::memcpy(key.data(), &method, sizeof method);
    return key;
}

} // namespace qf
