#include "platform/core/NodeChangeLog.h"

#include "platform/core/Node.h"

#include <algorithm>

namespace qf {

void NodeChangeLog::note(Node& node) {
    node.noted_ = true;
    noted_.push_back(&node);
}

void NodeChangeLog::forget(Node& node) {
    std::erase(noted_, &node);
    node.noted_ = false;
}

void NodeChangeLog::drain(std::vector<Node*>& out) {
    out.clear();
    out.swap(noted_);
    for (Node* n : out) n->noted_ = false;
}

} // namespace qf
