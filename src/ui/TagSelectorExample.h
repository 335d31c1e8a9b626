#pragma once
// TagSelectorExample: tag names picked by a level author; nothing reads them while the game runs.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>
#include <vector>

namespace qf {

class TagSelectorExample : public Component {
public:
    std::string TagFilter;
    std::vector<std::string> TagFilterArray;

    static void describe(TypeInfo<TagSelectorExample>& t);
};

} // namespace qf
