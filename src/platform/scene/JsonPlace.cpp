/*
 * Collects the steps from the value upwards, then writes them out in reverse.
 */
#include "platform/scene/JsonPlace.h"

#include "platform/scene/SceneError.h"

#include <vector>

namespace qf {

std::string JsonPlace::pointer() const {
    std::vector<const JsonPlace*> steps;
    // The top has no parent and adds no step, so its pointer is empty.
    for (const JsonPlace* p = this; p->parent_; p = p->parent_) steps.push_back(p);
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        out += (*it)->isIndex_ ? pointerStep((*it)->index_) : pointerStep(std::string((*it)->key_));
    return out;
}

} // namespace qf
