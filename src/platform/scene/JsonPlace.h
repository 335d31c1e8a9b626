#pragma once
// JsonPlace: where a value sits in a file, as a chain of steps up to the top, turned into a JSON
// pointer ("/objects/3/components/1") only when an error needs it. Building a pointer string for
// every node of a large or deep file would cost far more than the file itself.
//
//   JsonPlace top;
//   JsonPlace objects(top, "objects"), first(objects, 0);
//   first.pointer(); // "/objects/0"
//
// A place refers to its parent and to its key's characters: both must outlive it.

#include <cstddef>
#include <string>
#include <string_view>

namespace qf {

class JsonPlace {
public:
    JsonPlace() = default; ///< the top of the file
    JsonPlace(const JsonPlace& parent, std::string_view key) : parent_(&parent), key_(key) {}
    JsonPlace(const JsonPlace& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    std::string pointer() const;

private:
    const JsonPlace* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

} // namespace qf
