#pragma once
// memberKey: a member function pointer as bytes, comparable with another. It lets a delayed call
// given as &T::Method find the handler registered for that method.

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace qf {

/// The bytes of a member function pointer (two words on the compilers we build with), held in
/// place: making one allocates nothing.
struct MemberKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    std::size_t size = 0;
    friend bool operator==(const MemberKey&, const MemberKey&) = default;
};

template <class Method>
MemberKey memberKey(Method method) {
    static_assert(std::is_member_function_pointer_v<Method>);
    static_assert(sizeof method <= sizeof(MemberKey::bytes),
                  "a member function pointer wider than two words");
    MemberKey key;
    key.size = sizeof method;
    std::memcpy(key.bytes.data(), &method, sizeof method);
    return key;
}

} // namespace qf
